#pragma once
// Every sprite the game's interface uses, painted at load. Names:
//   white, circle, glow, coin, chest_closed, chest_open, wheel, wheel_pointer,
//   card_frame_dragon, card_frame_monster, card_frame_locked, card_<unit name> (30 unit pictures),
//   button_green, button_blue, button_orange, button_red, button_grey, button_round,
//   switch_on, switch_off, joystick_base, joystick_knob, hand_pointer, indicator_arrow,
//   progress_bar_bg, progress_bar_fill, progress_slot_completed, progress_slot_current,
//   progress_slot_next, panel, panel_wide, panel_dark, icon_health, icon_damage, icon_settings,
//   icon_collection, icon_ad, icon_lock, star, missing (the placeholder).
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/glyph_atlas.h"
#include "platform/render/sprite_atlas.h"

namespace ember::render {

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

/// The names above, in a fixed order.
std::vector<std::string> GameSpriteNames();

/// Paints every sprite into `atlas`; `glyphs` draws the numbers on the wheel and the cards.
void PaintGameSprites(SpriteAtlas& atlas, GlyphAtlas& glyphs);

}  // namespace ember::render
