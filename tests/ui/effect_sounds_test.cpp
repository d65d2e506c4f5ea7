// The effect sounds on the game's events: each effect the game names has its clip, effects that
// overlap take voices of their own, a burst of one effect is heard once, and the sound setting
// silences them with the rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "arena/battle_world.h"
#include "content/art/game_sounds.h"
#include "platform/audio/audio_source.h"
#include "platform/prefs/preferences.h"
#include "platform/ui/ui_elements.h"
#include "core/audio_manager.h"

namespace ember::ui {
namespace {

using arena::test::BattleWorld;

core::AudioManager& Audio() { return *core::AudioManager::Instante; }

// Counts every voice's plays, so a test can ask which effects started since.
class PlayLog {
public:
    PlayLog() { Mark(); }
    void Mark() {
        counts_.clear();
        for (const AudioSource* voice : Audio().effectVoices) counts_.push_back(voice->PlayCount());
    }
    /// The clips started since the last mark, in voice order.
    [[nodiscard]] std::vector<std::string> Started() const {
        std::vector<std::string> started;
        for (std::size_t i = 0; i < counts_.size(); ++i) {
            const AudioSource& voice = *Audio().effectVoices[i];
            for (std::uint32_t n = counts_[i]; n < voice.PlayCount(); ++n) started.push_back(voice.Clip());
        }
        return started;
    }
    [[nodiscard]] bool HasStarted(std::string_view clip) const {
        const auto started = Started();
        return std::find(started.begin(), started.end(), clip) != started.end();
    }

private:
    std::vector<std::uint32_t> counts_;
};

TEST(EffectSounds, EveryEffectTheGamePlaysHasItsClipAndFollowsTheSoundSetting) {
    BattleWorld w;
    const std::string_view names[] = {core::sounds::kClick, core::sounds::kBuy,     core::sounds::kCoin,  core::sounds::kMerge,
                                      core::sounds::kDrop,  core::sounds::kHit,     core::sounds::kUnitDown, core::sounds::kFight,
                                      core::sounds::kWheel, core::sounds::kWin,     core::sounds::kLose};
    for (std::string_view name : names) {
        const auto& clips = Audio().effectSounds;
        const auto clip = std::find_if(clips.begin(), clips.end(), [&](const AudioClip& c) { return c.name == name; });
        ASSERT_NE(clip, clips.end()) << name;
        EXPECT_GT(clip->length, 0.0f) << name << ": the content synthesizes it";
    }
    ASSERT_GT(Audio().effectVoices.size(), 1u);
    EXPECT_EQ(Audio().effectVoices.front(), Audio().soundSource);
    for (const int sound : {0, 1}) {
        w.world.Prefs().SetInt("sound", sound);
        Audio().UpdateSettings();
        for (const AudioSource* voice : Audio().effectVoices) EXPECT_EQ(voice->volume, static_cast<float>(sound));
    }
}

TEST(EffectSounds, OverlappingEffectsTakeVoicesOfTheirOwnAndABurstOfOneIsHeardOnce) {
    BattleWorld w;
    PlayLog log;
    for (int i = 0; i < 10; ++i) Audio().PlaySound(core::sounds::kCoin);  // a coin shower landing at once
    Audio().PlaySound(core::sounds::kHit);
    Audio().PlaySound("no_such_sound");
    EXPECT_EQ(log.Started(), (std::vector<std::string>{"coin", "hit"}));

    w.world.Seconds(core::kSoundRepeatSeconds + 0.02);  // the next coin a moment later is heard again
    log.Mark();
    Audio().PlaySound(core::sounds::kCoin);
    EXPECT_EQ(log.Started(), (std::vector<std::string>{"coin"}));

    // More effects than voices at once: the newest takes the voice that started longest ago.
    const std::size_t voices = Audio().effectVoices.size();
    w.world.Seconds(2.0);  // everything has rung out
    for (std::string_view name : {core::sounds::kWin, core::sounds::kLose, core::sounds::kMerge, core::sounds::kWheel, core::sounds::kBuy}) {
        Audio().PlaySound(name);
        w.world.Frames(1);
    }
    ASSERT_EQ(voices, 4u) << "the cases below count on four voices";
    std::vector<std::string> playing;
    for (const AudioSource* voice : Audio().effectVoices) {
        EXPECT_TRUE(voice->IsPlaying());
        playing.push_back(voice->Clip());
    }
    std::sort(playing.begin(), playing.end());
    EXPECT_EQ(playing, (std::vector<std::string>{"buy", "lose", "merge", "wheel"})) << "the win, started first, gave way";
}

TEST(EffectSounds, TheGamesEventsPlayTheirEffects) {
    BattleWorld w;
    PlayLog log;
    // A button pressed through the pointer clicks; the purchase itself rings too.
    GameObject& buy = *w.world.GetRuntime().FindActive("buyDragonBtn");
    const glm::vec2 centre = buy.GetComponent<RectTransform>()->Resolve().Centre();
    w.Pointer(PointerPhase::Press, centre);
    w.Pointer(PointerPhase::Release, centre);
    EXPECT_TRUE(log.HasStarted(core::sounds::kClick)) << ::testing::PrintToString(log.Started());
    EXPECT_TRUE(log.HasStarted(core::sounds::kBuy));
    w.Settle();  // the bought unit's arrival

    // Dropped on its twin a unit merges; dropped on an empty cell it moves.
    ASSERT_EQ(w.UnitOn(1)->entityName, "DragonLVL1");
    const int bought = w.Grid().GetEntityCount();
    ASSERT_EQ(w.UnitOn(bought)->entityName, "DragonLVL1");
    log.Mark();
    w.Grid().ReplaceGrids(bought, 1);
    w.Settle();
    ASSERT_EQ(w.UnitOn(1)->entityName, "DragonLVL2");
    EXPECT_TRUE(log.HasStarted(core::sounds::kMerge));
    log.Mark();
    w.Grid().ReplaceGrids(1, 16);
    w.Settle();
    ASSERT_EQ(w.UnitOn(16)->entityName, "DragonLVL2");
    EXPECT_TRUE(log.HasStarted(core::sounds::kDrop));

    log.Mark();
    arena::LevelController::Instante->currentLevel = 2;
    w.Game().SetArenaFrozen(true);
    w.Screens().WinScreen();
    EXPECT_TRUE(log.HasStarted(core::sounds::kWin));
}

}  // namespace
}  // namespace ember::ui
