#pragma once
// The level list's records: one LevelData per level, one BotZoneData per bot army of a level.
// The content builds them from levels.json; the developer panel may edit an army's band in memory.
#include <cstdint>
#include <string>
#include <vector>

#include "core/unit_catalogue.h"
#include "platform/audio/audio_clip.h"

namespace ember {
class GameObject;
namespace anim { class AnimationController; }
}  // namespace ember

namespace ember::core {

struct BotZoneData {
    std::vector<EntityNames> allEntity;  // a fixed army; empty: generate one
    float minRange = 0.0f;     // %: lower edge of the strength band over the scaled player strength
    float maxRange = 0.0f;     // %: upper edge
    float coefficient = 1.0f;  // multiplies the player's strength before the band
};

struct LevelData {
    GameObject* location = nullptr;                   // borrowed: shown while the level is current
    anim::AnimationController* platformAnim = nullptr;  // borrowed: "Idle", "Underground", "Scale"
    AudioClip locationMusic;
    std::vector<BotZoneData> allBots;                 // army i is index i
    // The level list repeats pass after pass with the same bands, which are relative to the
    // player's army: these multiply every generated army's coefficient on pass 1, 2, … (later
    // passes take the last), so a level can ask more of a returning player. Empty: 1 on every pass.
    std::vector<float> passCoefficients;
};

/// The multiplier of `level`'s generated armies on pass `levelLoop` (1-based).
[[nodiscard]] float PassCoefficient(const LevelData& level, std::int32_t levelLoop);

}  // namespace ember::core
