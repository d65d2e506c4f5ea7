#include "app/autoplay/session_player.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <map>

#include "ads/ads_controller_reward.h"
#include "arena/bot_zone.h"
#include "arena/circle_zone.h"
#include "arena/player_zone.h"
#include "arena/game_controller.h"
#include "arena/level_controller.h"
#include "merge/merge_grid.h"
#include "core/unit_catalogue.h"
#include "merge/tutorial_controller.h"
#include "platform/log/log.h"
#include "platform/runtime/random.h"
#include "platform/runtime/game_object.h"
#include "platform/camera/camera.h"
#include "platform/runtime/shown.h"
#include "platform/ui/ui_elements.h"
#include "platform/ui/ui_hit_test.h"
#include "ui/buy_entity_button.h"
#include "ui/open_chest_panel.h"
#include "ui/resurrect_panel.h"
#include "ui/ui_controller.h"
#include "units/entity.h"

namespace ember::autoplay {
namespace {

// Limits that end a session which can go no further, instead of playing for ever.
constexpr int kMaxBattlesPerLevel = 40;     // battles on one level before the player gives up
constexpr int kMaxLobbySteps = 2000;        // buys and merges before one fight (a rich player makes hundreds)
constexpr double kMaxBattleSeconds = 900;   // s of game time; the circle ends a battle long before
constexpr double kMaxScreenSeconds = 60;    // s on the result screen or the lobby waiting for a control
constexpr int kMaxFailedMerges = 3;        // drags in a row that changed nothing before the player fights instead
constexpr double kAfterBuySeconds = 0.4;    // a person looks at the new unit before the next tap
constexpr double kAfterClaimSeconds = 1.0;  // and watches the coins fly
constexpr float kLeastAxis = 0.05f;         // the stick moves the zone only with both axes off zero

script::Command TapCommand(const char* name) {
    return {.kind = script::Kind::Tap, .text = std::string("tap ") + name, .arguments = script::Tap{name}};
}

glm::vec2 Ground(glm::vec3 at) { return {at.x, at.z}; }

double Strength(double health, double damage) { return std::sqrt(std::max(health, 0.0) * std::max(damage, 0.0)); }

bool IsInArena() {
    const arena::GameController* game = arena::GameController::Instante;
    return game->circleZone != nullptr && game->circleZone->zone->Object().ActiveSelf();
}

// The first-run tutorial holds the fight back until its merge is done, so even a player who never
// merges makes that one.
bool IsTutorialRunning() {
    const merge::TutorialController* tutorial = merge::TutorialController::Instante;
    return tutorial != nullptr && tutorial->GetCurrentStep() >= 0;
}

bool IsBuyOffered(const ui::BuyEntityButton* button) {
    return button != nullptr && button->Mode() == ui::BuyButtonMode::Money;
}

int TopUnitLevel() {
    int top = 0;
    for (const units::Entity* unit : merge::MergeGrid::Instante->allEntity) {
        if (unit == nullptr) continue;
        if (const auto parts = core::ParseUnitName(unit->entityName)) top = std::max(top, parts->level);
    }
    return top;
}

/// The thumb's error draws from a stream of its own, apart from the game's, the ads' and the monkey's.
std::uint64_t ThumbSeed(std::uint64_t sessionSeed) { return MixSeed(sessionSeed + 0xA0761D6478BD642Full); }

}  // namespace

SessionPlayer::SessionPlayer(app::GameHost& host, const SessionDesc& desc)
    : host_(host), desc_(desc), driver_(host), runner_(host, driver_, std::cout), thumb_(desc.noise, ThumbSeed(desc.seed)) {}

SessionRecord SessionPlayer::Play() {
    SessionRecord record;
    record.index = desc_.index;
    record.seed = desc_.seed;
    host_.Ads().SetFillEnabled(desc_.isAdFilled);
    host_.Boot();
    if (runner_.Run({}) != 0) {
        record.isStuck = true;
        return record;
    }
    std::map<int, int> tries;
    int wins = 0;
    while (wins < desc_.levels) {
        BattleRecord battle;
        battle.level = arena::LevelController::Instante->globalCurrentLevel;
        battle.tryNumber = ++tries[battle.level];
        if (battle.tryNumber > kMaxBattlesPerLevel || !PlayLobby() || !PlayBattle(battle) || !FinishResult(battle.isWon)) {
            record.isStuck = true;
            break;
        }
        ReturnedToLobby(battle);
        wins += battle.isWon ? 1 : 0;
        record.battles.push_back(battle);
    }
    return record;
}

// Buys, merges and starts the fight; false when the fight could not be started.
bool SessionPlayer::PlayLobby() {
    int failedMerges = 0;
    for (int step = 0; step < kMaxLobbySteps; ++step) {
        if (!SettleBoard()) return false;
        // A new unit's card comes up over the board: the player looks at it and takes it.
        if (IsTappable("cardInfoButton")) {
            if (!Tap("cardInfoButton") || !Seconds(kAfterClaimSeconds)) return false;
            continue;
        }
        const GameView view = ReadView();
        const LobbyChoice choice = ChooseLobbyStep(view);
        switch (choice.step) {
            case LobbyStep::BuyDragon:
                if (!Tap("buyDragonBtn") || !Seconds(kAfterBuySeconds)) return false;
                break;
            case LobbyStep::BuyMonster:
                if (!Tap("buyMonsterBtn") || !Seconds(kAfterBuySeconds)) return false;
                break;
            case LobbyStep::Merge:
                if (failedMerges < kMaxFailedMerges) {
                    // A drag the board ignored is tried a few times, then left for the next visit.
                    if (!DragCells(choice.drag) || !Seconds(kAfterBuySeconds)) return false;
                    failedMerges = ReadView().board == view.board ? failedMerges + 1 : 0;
                    break;
                }
                [[fallthrough]];
            case LobbyStep::Fight:
                if (IsTappable("startFightBtn") && Tap("startFightBtn") && Frames(1) && IsInArena()) return true;
                if (!Seconds(kAfterBuySeconds)) return false;
                break;
        }
    }
    log::Linef("autoplay: session {} found no way into the arena", desc_.index);
    return false;
}

// Steers until the result screen shows; takes the resurrection and the chest's triple when an
// advertisement is on offer.
bool SessionPlayer::PlayBattle(BattleRecord& battle) {
    const double start = Now();
    const arena::GameController& game = *arena::GameController::Instante;
    const ui::UIController& screens = *ui::UIController::Instante;
    const ads::AdsControllerReward& reward = *ads::AdsControllerReward::Instante;
    RecordStartStrengths(battle);
    while (Now() - start < kMaxBattleSeconds) {
        if (IsShownInHierarchy(screens.result.resultScreenPanel)) {
            battle.isWon = IsShownInHierarchy(screens.result.resultWinTitle);
            battle.seconds = Now() - start;
            return true;
        }
        glm::vec2 axes(0.0f);
        if (host_.Ads().Showing()) {
            // the card counts down and closes itself; an early close would forfeit the reward
        } else if (screens.resurrect.resurrectPanel != nullptr && IsShownInHierarchy(&screens.resurrect.resurrectPanel->Object())) {
            if (reward.HaveRewardAd() && IsTappable("resurrectBtn")) {
                battle.isResurrected = true;
                if (!Tap("resurrectBtn")) return false;
            } else if (IsTappable("declineBtn") && !Tap("declineBtn")) {
                return false;
            }
        } else if (screens.chest.openChestPanel != nullptr && IsShownInHierarchy(&screens.chest.openChestPanel->Object())) {
            const char* button = reward.HaveRewardAd() && IsTappable("multiplyBtn") ? "multiplyBtn" : "claimBtn";
            if (IsTappable(button) && !Tap(button)) return false;
        } else if (!game.IsFighting() && !game.IsArenaFrozen()) {
            const glm::vec2 direction = thumb_.Apply(SteerDirection(ReadView()));
            for (int i = 0; i < 2; ++i) axes[i] = std::copysign(std::max(std::abs(direction[i]), kLeastAxis), direction[i]);
            if (direction == glm::vec2(0.0f)) axes = glm::vec2(0.0f);
        }
        host_.Input().SetHeldAxes(axes);
        if (!Frames(1)) return false;
    }
    host_.Input().SetHeldAxes({0.0f, 0.0f});
    log::Linef("autoplay: session {} battle on level {} did not end", desc_.index, battle.level);
    return false;
}

// The wheel with an advertisement when one is on offer, else the plain reward; then on to the
// next level after a win, or the same level again.
bool SessionPlayer::FinishResult(bool isWon) {
    host_.Input().SetHeldAxes({0.0f, 0.0f});
    const ads::AdsControllerReward& reward = *ads::AdsControllerReward::Instante;
    const ui::UIController& screens = *ui::UIController::Instante;
    const double start = Now();
    bool hasClaimed = false;
    while (Now() - start < kMaxScreenSeconds) {
        if (!IsShownInHierarchy(screens.result.resultScreenPanel) && !IsInArena() && !host_.Ads().Showing()) return true;
        if (host_.Ads().Showing()) {
            if (!Frames(1)) return false;
        } else if (!hasClaimed && reward.HaveRewardAd() && IsTappable("wheelClaimBtn")) {
            hasClaimed = true;
            if (!Tap("wheelClaimBtn")) return false;
        } else if (IsTappable(isWon ? "wheelNextLevelBtn" : "wheelReplayBtn")) {
            if (!Seconds(kAfterClaimSeconds) || !Tap(isWon ? "wheelNextLevelBtn" : "wheelReplayBtn")) return false;
        } else if (IsTappable("wheelNoThanksBtn")) {
            if (!Tap("wheelNoThanksBtn")) return false;
        } else if (!Frames(1)) {
            return false;
        }
    }
    log::Linef("autoplay: session {} stayed on the result screen", desc_.index);
    return false;
}

void SessionPlayer::ReturnedToLobby(BattleRecord& battle) {
    battle.endTime = Now();
    battle.money = arena::GameController::Instante->wallet.Balance();
    battle.earned += battle.money;
    battle.topUnitLevel = TopUnitLevel();
    battle.adsWatched = adsSeen_;
}

void SessionPlayer::RecordStartStrengths(BattleRecord& battle) const {
    const GameView view = ReadView();
    battle.earned = -static_cast<std::int64_t>(view.money);
    battle.armyStrength = Strength(view.player.health, view.player.damage);
    for (std::size_t i = 0; i < view.bots.size(); ++i) {
        const double strength = Strength(view.bots[i].health, view.bots[i].damage);
        battle.weakestBot = i == 0 ? strength : std::min(battle.weakestBot, strength);
        battle.strongestBot = std::max(battle.strongestBot, strength);
    }
}

GameView SessionPlayer::ReadView() const {
    GameView view;
    const arena::GameController& game = *arena::GameController::Instante;
    const merge::MergeGrid& grid = *merge::MergeGrid::Instante;
    const ui::UIController& screens = *ui::UIController::Instante;
    const camera::Camera* camera = IsInArena() ? nullptr : camera::Camera::Main(host_.GetRuntime());  // the board only shows in the lobby
    for (int cell = 0; cell < kCells; ++cell) {
        const auto index = static_cast<std::size_t>(cell);
        const units::Entity* unit = grid.allEntity[index];
        if (unit != nullptr) view.board[index] = unit->entityName;
        // A drag presses on the unit; where it lets go does not matter (the pressed unit hears it).
        view.isCellCovered[index] = camera != nullptr && unit != nullptr &&
                                    ui::IsPointOverUi(host_.GetRuntime(), glm::vec2(camera->WorldToScreenPoint(unit->tr->Position())));
    }
    view.money = game.wallet.Balance();
    view.unitPrice = ui::kEntityPrice;
    view.canBuyDragon = IsBuyOffered(screens.lobby.buyDragonButton) && IsTappable("buyDragonBtn");
    view.canBuyMonster = IsBuyOffered(screens.lobby.buyMonsterButton) && IsTappable("buyMonsterBtn");
    view.mayMerge = desc_.isMerging || IsTutorialRunning();
    const arena::PlayerZone& player = *game.playerZone;
    view.player = {.position = Ground(player.tr->Position()), .size = player.tr->LocalScale().x,
                   .health = static_cast<double>(player.GetEntityHealth()), .damage = static_cast<double>(player.GetEntityDamage())};
    for (const GameObject* object : arena::LevelController::Instante->botsInLevel) {
        const auto* bot = object->GetComponent<arena::BotZone>();
        if (bot == nullptr || !object->ActiveInHierarchy()) continue;
        view.bots.push_back({.position = Ground(object->GetTransform().Position()), .size = object->GetTransform().LocalScale().x,
                             .health = static_cast<double>(bot->GetEntityHealth()), .damage = static_cast<double>(bot->GetEntityDamage())});
    }
    view.circleSize = game.circleZone != nullptr ? game.circleZone->Size() : 0.0f;
    return view;
}

bool SessionPlayer::IsTappable(const char* name) const {
    const GameObject* object = host_.GetRuntime().FindActive(name);
    if (object == nullptr || object->GetComponent<ui::RectTransform>() == nullptr) return false;
    const auto* control = object->GetComponent<ui::Selectable>();
    return control == nullptr || control->interactable;
}

bool SessionPlayer::Tap(const char* name) { return runner_.RunCommand(TapCommand(name)) == 0; }

bool SessionPlayer::DragCells(const Drag& drag) {
    const script::Command command{.kind = script::Kind::Drag, .text = "drag",
                                  .arguments = script::Drag{.fromCell = drag.fromCell, .toCell = drag.toCell}};
    return runner_.RunCommand(command) == 0 && SettleBoard();
}

bool SessionPlayer::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        if (!driver_.StepFrame() || host_.GetRuntime().QuitStatus()) return false;
        CountAdCards();
    }
    return true;
}

bool SessionPlayer::Seconds(double seconds) { return Frames(static_cast<int>(std::ceil(seconds / kHeadlessFrameTime))); }

// Frames until no gesture or merge is under way and no advertisement covers the screen.
bool SessionPlayer::SettleBoard() {
    const merge::MergeGrid& grid = *merge::MergeGrid::Instante;
    const double start = Now();
    while (grid.IsBusy() || host_.Ads().Showing()) {
        if (Now() - start > kMaxScreenSeconds || !Frames(1)) return false;
    }
    return true;
}

// Every card lasts seconds, far longer than a frame, so each one is seen here as it comes up.
void SessionPlayer::CountAdCards() {
    const bool isShowing = host_.Ads().Showing().has_value();
    if (isShowing && !wasAdShowing_) ++adsSeen_;
    wasAdShowing_ = isShowing;
}

double SessionPlayer::Now() const { return host_.GetRuntime().GetClock().Time(); }

}  // namespace ember::autoplay

namespace ember::autoplay {

SessionRecord PlaySession(const SessionDesc& desc, const std::filesystem::path& contentDir) {
    std::string pattern = (std::filesystem::temp_directory_path() / "emberclash-autoplay-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return {desc.index, desc.seed, true, {}};
    const std::filesystem::path root = pattern;
    SessionRecord record;
    {
        auto opened = files::DataFolder::Open(root);
        const auto& folder = std::get<files::DataFolder>(opened);  // made just now, so it opens
        log::OpenFile(folder.LogFile());
        app::Options options;
        options.contentDir = contentDir;
        options.headless = true;
        options.seed = desc.seed;
        options.seedGiven = true;
        app::GameHost host(options, folder);
        record = SessionPlayer(host, desc).Play();
    }
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    return record;
}

}  // namespace ember::autoplay
