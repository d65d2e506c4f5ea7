#pragma once
// Every sprite the game's interface uses, painted at load: buttons, panels, icons, the coin and
// chest, the reward wheel, the joystick, progress bars and, for every fighter, its collection card
// ("card_<unit name>") and the large picture of its card popup ("unit_<unit name>"), both drawn from
// the unit's own model. The names are those of the one table in GameSprites.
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

inline constexpr std::string_view kUnitCardPrefix = "card_";
inline constexpr std::string_view kUnitPicturePrefix = "unit_";
inline constexpr glm::ivec2 kUnitCardSize{128, 160};  // px; the collection shows cards in this 4:5
inline constexpr int kUnitPictureSize = 192;          // px, square; 30 of them take a third of the atlas

/// The sprites above, one painter each, in a fixed order; `glyphs` draws the numbers on the wheel
/// and the cards. Without templates there are no unit cards.
std::vector<render::SpritePainter> GameSprites(render::GlyphAtlas& glyphs, const content::UnitTemplates* units);

/// Paints every sprite into `atlas`.
void PaintGameSprites(render::SpriteAtlas& atlas, render::GlyphAtlas& glyphs, const content::UnitTemplates* units);

}  // namespace ember::art
