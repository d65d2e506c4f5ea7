#pragma once
// Plays one new game as a person would, through the scenario runner's input (taps at the centre
// of visible controls, drags between board cells, the joystick's axes), deciding every step with
// the autoplay policy. It never calls the game's operations itself: a control that is hidden or
// not interactable (a first-run tutorial's gate) is simply not pressed.
#include <cstdint>

#include "app/autoplay/autoplay_policy.h"
#include "app/autoplay/session_record.h"
#include "app/game_host.h"
#include "app/scenario_runner.h"

namespace ember::autoplay {

struct SessionDesc {
    int index = 0;
    std::uint64_t seed = 1;
    int levels = 30;         // the session ends once this many levels are won
    bool isAdFilled = true;  // whether the ad network fills its loads
    float noise = 0.3f;      // the thumb's typical steering error, radians
    bool isMerging = true;   // false: merges only where the first-run tutorial makes the player
};

class SessionPlayer {
public:
    SessionPlayer(app::GameHost& host, const SessionDesc& desc);
    /// Boots the game and plays until `levels` are won or the player is stuck.
    SessionRecord Play();

private:
    bool PlayLobby();
    bool PlayBattle(BattleRecord& battle);
    bool FinishResult(bool isWon);
    void ReturnedToLobby(BattleRecord& battle);

    [[nodiscard]] GameView ReadView() const;
    [[nodiscard]] bool IsTappable(const char* name) const;
    bool Tap(const char* name);
    bool DragCells(const Drag& drag);
    bool Frames(int count);
    bool Seconds(double seconds);
    bool SettleBoard();
    void RecordStartStrengths(BattleRecord& battle) const;
    void CountAdCards();
    [[nodiscard]] double Now() const;

    app::GameHost& host_;
    SessionDesc desc_;
    app::HeadlessDriver driver_;
    app::ScenarioRunner runner_;
    ThumbNoise thumb_;
    int adsSeen_ = 0;
    bool wasAdShowing_ = false;
};

/// Plays a session on a fresh temporary data folder, which is removed afterwards.
SessionRecord PlaySession(const SessionDesc& desc, const std::filesystem::path& contentDir);

}  // namespace ember::autoplay
