#pragma once
// Pieces that dragons and monsters share: big friendly eyes, horns and a crown.
#include "platform/render/mesh_builder.h"
#include "content/art/models/unit_look.h"

namespace ember::art {

/// Two eyes looking forward (+Z) at `centre` with `spacing` between them; glowing looks get bright irises.
void AddEyes(render::MeshBuilder& shape, glm::vec3 centre, float spacing, float size, const UnitLook& look);
/// `look.hornCount` horns on a head top at `top`, spread over `width`, swept back.
void AddHorns(render::MeshBuilder& shape, glm::vec3 top, float width, float length, const UnitLook& look);
/// A small gold crown with gems, resting on `top`.
void AddCrown(render::MeshBuilder& shape, glm::vec3 top, float radius);

/// Segments around a round part of `radius` (m at scale 1) as the look grows it: small parts get
/// few, since on a phone their facets are a pixel or two wide and every triangle costs a frame.
int RoundSegments(float radius, const UnitLook& look);
/// Rings from pole to pole that go with `segments`, so the facets stay about square.
inline int RoundRings(int segments) { return segments / 2 + 1; }
/// A sphere of `radius` with the segments and rings above.
void AddRoundSphere(render::MeshBuilder& shape, float radius, const UnitLook& look, glm::vec4 colour, const glm::mat4& at);

inline constexpr glm::vec4 kEyeWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kPupil{0.08f, 0.06f, 0.1f, 1.0f};
inline constexpr glm::vec4 kGold{1.0f, 0.82f, 0.22f, 1.0f};
inline constexpr glm::vec4 kRuby{0.95f, 0.12f, 0.25f, 1.0f};

}  // namespace ember::art
