#pragma once
// Every sprite the game's interface uses, painted at load: buttons, panels, icons, the coin and
// chest, the reward wheel, the joystick, progress bars, card frames and, for every fighter, its
// picture ("unit_<unit name>"), drawn from the unit's own model, for the collection and the card
// popup. The names are those of the one table in GameSprites.
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/glyph_atlas.h"
#include "platform/render/sprite_atlas.h"

namespace ember::content {
class UnitTemplates;
}

namespace ember::art {

/// Colours to multiply a button sprite by while it is held, or while it cannot act.
inline constexpr glm::vec4 kPressedTint{0.8f, 0.8f, 0.85f, 1.0f};
inline constexpr glm::vec4 kDisabledTint{0.55f, 0.55f, 0.6f, 0.9f};

/// Multipliers of the reward wheel's sectors, counter-clockwise from the top, with the angle
/// (degrees) where each sector ends; the wheel sprite draws them.
struct WheelSector {
    float endDegrees;
    int multiplier;
};
const std::vector<WheelSector>& WheelSectors();

inline constexpr std::string_view kUnitPicturePrefix = "unit_";
inline constexpr int kUnitPictureSize = 192;  // px, square: sharp in the popup at 720 × 1280
/// The unit pictures' own sprite sheet: only the collection and the card popups show them, and
/// the 30 of them would take 4.4 MB of texture on every other screen.
inline constexpr const char* kUnitPictureSheet = "unit_pictures";

/// The sprites above, one painter each, in a fixed order; `glyphs` draws the numbers on the wheel.
/// Without templates there are no unit pictures.
std::vector<render::SpritePainter> GameSprites(render::GlyphAtlas& glyphs, const content::UnitTemplates* units);

/// Paints every sprite into `atlas`.
void PaintGameSprites(render::SpriteAtlas& atlas, render::GlyphAtlas& glyphs, const content::UnitTemplates* units);
/// The same, a sprite per step of `steps`; the atlases must stay where they are until those ran.
void QueueGameSprites(render::SpriteAtlas& atlas, render::GlyphAtlas& glyphs, const content::UnitTemplates* units,
                      render::LoadSteps& steps);

}  // namespace ember::art
