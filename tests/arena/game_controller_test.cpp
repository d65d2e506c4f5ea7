// The battle cycle of the game controller on the whole game scene: from the board into the
// arena and back, the coins for fallen enemies, the money's bounds, the chest payout, the
// resurrection. The fights are real fights on the scene's mesh.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>

#include "arena/battle_world.h"
#include "core/money.h"
#include "core/save/save_file.h"
#include "platform/ui/joystick.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/collider.h"
#include "ui/fly_coin.h"
#include "ui/open_chest_panel.h"
#include "units/money_chest.h"

namespace ember::arena {
namespace {

using test::BattleWorld;
using test::SaveWith;
using units::Entity;

// The highest balance a wallet can hold; sums beyond it stop here.
constexpr std::int32_t kMaxMoney = std::numeric_limits<std::int32_t>::max();

// Takes a unit from the object pool without putting it on the board or in a zone. The pool is
// reached through its global instance, so a BattleWorld must exist first, and an unknown name
// would fail at the unchecked pointer.
units::Entity& PoolUnit(BattleWorld& w, std::string_view name) {
    auto* unit = core::ObjectPooling::Instante->GetObject(name, true)->GetComponent<Entity>();
    w.world.Frames(1);  // its kind is set when it starts
    return *unit;
}

// Looks at the object's own switch and not at its parents', and treats a missing object as hidden.
// A panel inside a hidden parent can therefore still count as shown.
bool IsShown(const GameObject* object) { return object != nullptr && object->ActiveSelf(); }

TEST(GameControllerStartBattle, TheBoardsUnitsBecomeThePlayersZoneAndTheArenaOpens) {
    BattleWorld w({.save = SaveWith({{"MonsterLVL2", 5}, {"DragonLVL1", 2}, {"DragonLVL3", 9}})});
    GameController& game = w.Game();
    // An opened chest, a used resurrection and 77 earned coins are left over on purpose, so the
    // checks at the end show that starting a battle clears them.
    game.openedChests.push_back(PoolUnit(w, "MoneyChestLVL1").Object().GetComponent<units::MoneyChest>());
    game.isResurrected = true;
    game.wallet.SetEarned(77);
    ASSERT_TRUE(w.IsLive(CameraTarget::MergeGrid));
    ASSERT_FALSE(IsShown(w.Screens().battleHud.gameJoystick));

    w.PressFight();
    // The save lists cells 5, 2 and 9, but the army must come out as 2, 5, 9. Anchors are handed
    // out in army order, so this order also decides where each unit stands.
    EXPECT_EQ(w.Player().allEntity, (std::vector<Entity*>{w.UnitOn(2), w.UnitOn(5), w.UnitOn(9)})) << "in cell order";
    for (const Entity* unit : w.Player().allEntity) {
        EXPECT_TRUE(unit->agent->Enabled()) << unit->entityName;
        EXPECT_FALSE(unit->dragCollider->Enabled()) << unit->entityName;
        EXPECT_FALSE(unit->isEnemyEntity) << unit->entityName;
    }
    EXPECT_EQ(w.Player().tr->Position(), kArenaEntryPoint);
    EXPECT_TRUE(w.Player().circle->ActiveSelf());
    EXPECT_TRUE(w.Player()._collider->Enabled());
    EXPECT_FALSE(w.Grid().allGrid->ActiveSelf());
    EXPECT_TRUE(w.Circle().zone->Object().ActiveSelf());
    // The circle begins to close as soon as the battle is on, so its size may already be slightly
    // under the starting value and is checked against a band of 0.1.
    EXPECT_GT(w.Circle().Size(), kBattleStartCircleSize - 0.1f);
    EXPECT_LE(w.Circle().Size(), kBattleStartCircleSize);
    EXPECT_NE(FindJoystick(w.world.GetRuntime()), nullptr);
    EXPECT_TRUE(w.IsLive(CameraTarget::PlayerZone));
    EXPECT_TRUE(game.openedChests.empty());
    EXPECT_FALSE(game.isResurrected);
    EXPECT_EQ(game.wallet.Earned(), 0);
    EXPECT_TRUE(IsShown(w.Screens().battleHud.inGamePanel));
    EXPECT_FALSE(IsShown(w.Screens().lobbyPanel));
}

TEST(GameControllerStartBattle, TheFightButtonIsRefusedWhileTheBoardIsBusy) {
    // Each pass raises one of the two flags, dragging or merging, on a fresh world, so either
    // alone must be enough to refuse the press. A refused press leaves nothing half done: no
    // circle, no army in the zone, the lobby still up.
    for (const bool isDrag : {true, false}) {
        BattleWorld w;
        (isDrag ? w.Grid().isDrag : w.Grid().isMerging) = true;
        w.PressFight();
        EXPECT_FALSE(w.Circle().zone->Object().ActiveSelf()) << "drag " << isDrag;
        EXPECT_TRUE(w.Player().allEntity.empty());
        EXPECT_TRUE(IsShown(w.Screens().lobbyPanel));
    }
}

TEST(GameControllerLoadMergeGrid, TheArmyStandsFreshOnItsCellsAndTheArenaCloses) {
    BattleWorld w({.save = SaveWith({{"DragonLVL2", 3}, {"MonsterLVL4", 8}})});
    w.PressFight();
    w.world.Seconds(1.0);
    Entity& fallen = *w.UnitOn(3);
    fallen.Death(false);
    w.world.Seconds(2.0);  // its death animation hides it
    // Gives the zone a target so that the later check for null proves the return to the board
    // clears it.
    w.Player().enemyTargetZone = &w.Player();

    w.Game().LoadMergeGrid();
    w.world.Frames(1);
    EXPECT_TRUE(w.Player().allEntity.empty());
    // Cell 3 held the unit that died and was hidden, cell 8 the one that lived. Both must end up
    // the same: visible, alive, draggable and on the centre of their cell.
    for (int cell : {3, 8}) {
        const Entity& unit = *w.UnitOn(cell);
        EXPECT_TRUE(unit.Object().ActiveSelf()) << cell;
        EXPECT_FALSE(unit.isDeath) << cell;
        EXPECT_TRUE(unit.dragCollider->Enabled()) << cell;
        EXPECT_NEAR(unit.tr->Position().x, w.CellCentre(cell).x, 1e-3f) << cell;
        EXPECT_NEAR(unit.tr->Position().z, w.CellCentre(cell).z, 1e-3f) << cell;
    }
    EXPECT_TRUE(w.Grid().allGrid->ActiveSelf());
    EXPECT_FALSE(w.Player().circle->ActiveSelf());
    EXPECT_FALSE(w.Player()._collider->Enabled());
    EXPECT_EQ(w.Player().enemyTargetZone, nullptr);
    EXPECT_FALSE(w.Circle().zone->Object().ActiveSelf());
    EXPECT_FALSE(IsShown(w.Screens().battleHud.gameJoystick));
    EXPECT_TRUE(w.IsLive(CameraTarget::MergeGrid));
}

// --- Coins --------------------------------------------------------------------------------------

struct CoinCall {
    // The change of the balance, measured from outside and not read from the coins, so it can be
    // compared with the sum of the shares.
    std::int32_t paid;
    std::vector<std::int32_t> shares;  // one per coin handed out
};

// Reports one payout as the difference between the state before and after the call. New coins are
// those past the old length of the list, which holds because no frame runs in between; a coin
// landing meanwhile would leave the list and shift the rest. The earned total has to rise by the
// same amount as the balance, so this helper does not suit a wallet about to hit its upper bound.
CoinCall Pay(BattleWorld& w, Entity& unit) {
    const std::int32_t before = w.Game().wallet.Balance();
    const std::int32_t collectedBefore = w.Game().wallet.Earned();
    const std::size_t coinsBefore = w.Screens().coinShower.allCoinsInScreen.size();
    w.Game().SpawnFlyCoin(unit);
    CoinCall call{w.Game().wallet.Balance() - before, {}};
    EXPECT_EQ(w.Game().wallet.Earned() - collectedBefore, call.paid);
    const auto& coins = w.Screens().coinShower.allCoinsInScreen;
    for (std::size_t i = coinsBefore; i < coins.size(); ++i) {
        EXPECT_EQ(coins[i]->Parent(), w.Screens().coinShower.flyCoinPanel);
        call.shares.push_back(coins[i]->GetComponent<ui::FlyCoin>()->moneyCount);
    }
    return call;
}

// The amount is drawn from the range with its upper end excluded and divided by the number of
// coins in whole numbers. A draw of 31 over three coins gives 10 each, so 30 is paid and 1 is
// dropped.
TEST(GameControllerSpawnFlyCoin, OneToFourCoinsShareADrawFromTheLevelsRangeAndTheRemainderIsNotPaid) {
    struct Case {
        const char* name;
        CoinRange range;
    };
    const Case kCases[] = {{"DragonLVL1", {30, 34}}, {"MonsterLVL1", {30, 34}}, {"DragonLVL8", {150, 171}},
                           {"MonsterLVL15", {300, 347}}};
    BattleWorld w;
    for (const Case& c : kCases) {
        Entity& unit = PoolUnit(w, c.name);
        // Collects how many coins each draw produced. All four counts must turn up within the
        // sixty draws, which shows that the number of coins varies and not just the amount.
        std::set<std::size_t> coinCounts;
        for (int draw = 0; draw < 60; ++draw) {
            const CoinCall call = Pay(w, unit);
            ASSERT_GE(call.shares.size(), 1u) << c.name;
            ASSERT_LE(call.shares.size(), 4u) << c.name;
            coinCounts.insert(call.shares.size());
            const std::int32_t share = call.shares.front();
            EXPECT_TRUE(std::all_of(call.shares.begin(), call.shares.end(), [&](std::int32_t s) { return s == share; }));
            EXPECT_EQ(call.paid, share * static_cast<std::int32_t>(call.shares.size())) << c.name;
            // The bounds for a share follow from the ends of the range. For 30 to 34 and four
            // coins, the smallest draw gives 30 / 4 = 7 and the largest, 33, gives 8.
            const auto n = static_cast<std::int32_t>(call.shares.size());
            // Some amount of the range splits into exactly this share.
            EXPECT_GE(share, c.range.from / n) << c.name;
            EXPECT_LE(share, (c.range.below - 1) / n) << c.name;
        }
        EXPECT_EQ(coinCounts, (std::set<std::size_t>{1, 2, 3, 4})) << c.name;
    }
}

TEST(GameControllerSpawnFlyCoin, AUnitOutsideTheTableStillSendsItsCoinsWorthNothing) {
    BattleWorld w;
    Entity& unit = PoolUnit(w, "DragonLVL3");
    // This level has no entry in the coin ranges. The payout must then be 0 and not fail, while
    // the coins still fly, each with a share of 0.
    unit.entityLVL = static_cast<units::EntityLVL>(15);
    const CoinCall call = Pay(w, unit);
    EXPECT_EQ(call.paid, 0);
    EXPECT_FALSE(call.shares.empty());
    EXPECT_TRUE(std::all_of(call.shares.begin(), call.shares.end(), [](std::int32_t s) { return s == 0; }));
}

TEST(GameControllerSpawnFlyCoin, AChestPaysNothingAtOnceAndWaitsForItsPayoutOnce) {
    BattleWorld w;
    Entity& chest = PoolUnit(w, "MoneyChestLVL3");
    // The same chest is reported three times and must be listed once; a second entry would pay it
    // twice when the chests are collected.
    for (int report = 0; report < 3; ++report) {
        const CoinCall call = Pay(w, chest);
        EXPECT_EQ(call.paid, 0);
        EXPECT_TRUE(call.shares.empty());
    }
    EXPECT_EQ(w.Game().openedChests, (std::vector<units::MoneyChest*>{chest.Object().GetComponent<units::MoneyChest>()}));
}

// The wallet keeps two figures: the balance, which rises at once, and the shown one, which follows
// as each coin arrives. Once the list of coins on screen is empty, the two have risen by the same
// amount.
TEST(GameControllerSpawnFlyCoin, CoinsAddToTheShownBalanceWhenTheyLand) {
    BattleWorld w;
    Entity& unit = PoolUnit(w, "MonsterLVL6");
    const std::int32_t shownBefore = w.Game().wallet.ShownBalance();
    const CoinCall call = Pay(w, unit);
    EXPECT_EQ(w.Game().wallet.ShownBalance(), shownBefore) << "not before they arrive";
    ASSERT_TRUE(w.RunUntil([&] { return w.Screens().coinShower.allCoinsInScreen.empty(); }, 5.0)) << "every coin lands";
    EXPECT_EQ(w.Game().wallet.ShownBalance(), shownBefore + call.paid);
    EXPECT_TRUE(w.Screens().coinShower.allCoinsInScreen.empty());
}

// --- The money's bounds -------------------------------------------------------------------------

TEST(Money, SumsAndMultiplesHoldAtTheThirtyTwoBitBounds) {
    struct Case {
        std::int32_t balance;
        // Wider than the balance, so an amount can be passed whole and the sum limited afterwards.
        std::int64_t amount;
        std::int32_t want;
    };
    // The cases sit on both sides of each limit: 5 below the top plus 5 lands exactly on it, plus
    // 6 is held there, and one above the bottom minus 5 is held at the bottom.
    constexpr Case kAdds[] = {{10, -3, 7}, {kMaxMoney - 5, 5, kMaxMoney}, {kMaxMoney - 5, 6, kMaxMoney},
                              {kMaxMoney, kMaxMoney, kMaxMoney}, {std::numeric_limits<std::int32_t>::min() + 1, -5,
                                                                  std::numeric_limits<std::int32_t>::min()}};
    for (const Case& c : kAdds) EXPECT_EQ(core::AddMoney(c.balance, c.amount), c.want) << c.balance << " + " << c.amount;
    // Half the maximum is 1073741823; three times that is 3221225469, beyond 32 bits, so the
    // product has to be held at the maximum.
    EXPECT_EQ(core::MultiplyMoney(kMaxMoney / 2, 3), kMaxMoney);
    EXPECT_EQ(core::MultiplyMoney(1000, 3), 3000);
}

TEST(Money, ABalanceNearTheTopNeverWrapsWhateverPaysIt) {
    BattleWorld w;
    GameController& game = w.Game();
    Entity& enemy = PoolUnit(w, "DragonLVL15");
    // The three figures start 5, 1 and 2 below the top, so a single payout pushes each of them
    // over on its own. A limit missing on any one of them would show as a negative number.
    game.wallet.SetBalance(kMaxMoney - 5);
    game.wallet.SetEarned(kMaxMoney - 1);
    game.wallet.SetShownBalance(kMaxMoney - 2);
    // Called directly and not through Pay, because here the balance rises by 5 and the earned
    // total by 1, and Pay expects the two to match.
    w.Game().SpawnFlyCoin(enemy);
    EXPECT_EQ(game.wallet.Balance(), kMaxMoney);
    EXPECT_EQ(game.wallet.Earned(), kMaxMoney);
    ASSERT_TRUE(w.RunUntil([&] { return w.Screens().coinShower.allCoinsInScreen.empty(); }, 5.0));
    EXPECT_EQ(game.wallet.ShownBalance(), kMaxMoney);
    // Paying the maximum into a full wallet is the largest possible step and must change nothing.
    game.wallet.Earn(kMaxMoney);
    EXPECT_EQ(game.wallet.Balance(), kMaxMoney);
}

// --- Fights, chests and the resurrection --------------------------------------------------------

constexpr glm::vec3 kNearby{5.0f, 0.0f, 3.5f};     // m: touching the player's zone at its entry
constexpr glm::vec3 kFarAway{-25.0f, 0.0f, -25.0f};  // m: out of every fight

// Both flags have to be down, the zone's own and the controller's, because the chest payout raises
// them again after the fight itself is over.
bool IsDecided(const BattleWorld& w) { return !w.Player().isFighting && !w.Game().IsFighting(); }

// The balance in the save file: what a quit from here on would keep.
std::int32_t SavedMoney(const BattleWorld& w) {
    const core::SaveFileRead read = core::ReadSaveFile(w.world.DataFolder() / "SaveData.dat");
    const auto* saved = std::get_if<core::SaveData>(&read);
    // A file that cannot be read as save data gives -1, so a missing save fails the comparison
    // with the balance instead of passing as an empty wallet.
    return saved != nullptr ? saved->money : -1;
}

TEST(GameControllerCollectChests, WithoutChestsNothingIsHeld) {
    BattleWorld w;
    w.PressFight();
    // The return value says whether a payout now holds the battle. With no chest it is false and
    // neither flag is touched, so the caller can go straight on.
    EXPECT_FALSE(w.Game().CollectChests());
    EXPECT_FALSE(w.Game().IsFighting());
    EXPECT_FALSE(w.Game().IsArenaFrozen());
}

TEST(GameControllerCollectChests, BrokenChestsHoldTheBattleThenPayAndTheBattleGoesOn) {
    BattleWorld w({.save = SaveWith({{"DragonLVL6", 1}, {"DragonLVL6", 2}, {"MonsterLVL6", 3}})});
    w.PressFight();
    BotZone& chestArmy = w.AddBot(kNearby, {"MoneyChestLVL1", "MonsterLVL1"});
    w.AddBot(kFarAway, {"MonsterLVL1"});  // keeps the battle going after the payout
    // Bot units keep the order of the names given, so entry 0 is the chest. Its amount is read
    // before the fight and serves as the expected payout.
    const std::int32_t chestMoney =
        chestArmy.allEntity[0]->Object().GetComponent<units::MoneyChest>()->currentMoneyCount;
    ASSERT_GT(chestMoney, 0);
    ASSERT_TRUE(w.RunUntil([&] { return !w.Player().isFighting || w.Game().IsArenaFrozen(); }));

    // Held: both fight flags and the arena's freeze, the army standing idle.
    EXPECT_TRUE(w.Game().IsFighting());
    EXPECT_TRUE(w.Game().IsArenaFrozen());
    EXPECT_TRUE(w.Player().isFighting);
    // The units are checked for standing still because the freeze alone does not show it: an agent
    // still under way would carry its unit on behind the panel.
    for (const Entity* unit : w.Player().allEntity) EXPECT_TRUE(unit->agent->IsStopped()) << unit->entityName;
    const std::int32_t moneyBefore = w.Game().wallet.Balance();
    const std::int32_t earnedBefore = w.Game().wallet.Earned();

    // Paid when the panel's plain amount is claimed; with a bot zone left the battle goes on.
    ASSERT_TRUE(w.RunUntil([&] { return IsShown(w.Screens().chest.chestPanel); }, kChestPanelDelaySeconds + 0.5));
    w.Screens().chest.openChestPanel->Claim();
    EXPECT_FALSE(w.Game().IsFighting());
    EXPECT_FALSE(w.Player().isFighting);
    // Balance and earned total must both rise by the chest's amount and nothing else. The coins
    // for the fallen monster were paid during the fight and are already part of the figures taken
    // above.
    EXPECT_EQ(w.Game().wallet.Balance() - moneyBefore, chestMoney);
    EXPECT_EQ(w.Game().wallet.Earned() - earnedBefore, chestMoney);
    EXPECT_TRUE(w.Game().openedChests.empty());
    EXPECT_TRUE(IsShown(w.Screens().battleHud.gameJoystick));
    EXPECT_TRUE(IsShown(w.Screens().battleHud.inGamePanel));
    // Leaves time for a win sequence to begin by mistake, which would freeze the arena again.
    w.world.Seconds(3.0);
    EXPECT_FALSE(w.Game().IsArenaFrozen()) << "no win sequence while a bot zone is left";
    EXPECT_EQ(SavedMoney(w), w.Game().wallet.Balance()) << "the payout is saved";
}

TEST(GameControllerCollectChests, ChestsOfTheLastBotZoneArePaidThenTheBattleIsWon) {
    BattleWorld w({.save = SaveWith({{"DragonLVL6", 1}, {"DragonLVL6", 2}, {"MonsterLVL6", 3}})});
    w.PressFight();
    w.AddBot(kNearby, {"MoneyChestLVL1", "MonsterLVL1"});
    w.world.Frames(1);
    ASSERT_TRUE(w.RunUntil([&] { return IsShown(w.Screens().chest.chestPanel); }, 40.0));
    // The last zone is beaten, but the win waits for the chest however long the panel stays.
    w.world.Seconds(kResultDelaySeconds + 1.0);
    EXPECT_FALSE(IsShown(w.Screens().result.resultScreenPanel));
    EXPECT_TRUE(IsShown(w.Screens().chest.chestPanel));
    w.Screens().chest.openChestPanel->Claim();
    const std::int32_t paid = w.Game().wallet.Balance();
    // The offer was used up by Claim, so a reward that arrives afterwards must find nothing to
    // pay. Without that rule the same chest would be paid a second time, multiplied.
    w.Screens().chest.openChestPanel->ConfirmGetMultiply();  // a late reward for the offer already paid
    EXPECT_EQ(w.Game().wallet.Balance(), paid) << "paid once";
    ASSERT_TRUE(IsDecided(w) && w.Game().openedChests.empty());
    // After the payout the fight flag is down but the freeze stays, unlike in the battle with
    // another bot zone left. Releasing it would let the army walk about in the gap before the
    // result appears.
    EXPECT_TRUE(w.Game().IsArenaFrozen()) << "held until the win sequence";
    EXPECT_FALSE(IsShown(w.Screens().battleHud.gameJoystick));
    ASSERT_TRUE(w.RunUntil([&] { return IsShown(w.Screens().result.resultScreenPanel); },
                           kChestPaidWinDelaySeconds + kResultDelaySeconds + 0.5));
    EXPECT_TRUE(IsShown(w.Screens().result.resultWinTitle));
    EXPECT_FALSE(w.Game().IsFighting());
    EXPECT_EQ(SavedMoney(w), w.Game().wallet.Balance()) << "the payout is saved before the result";

    // The next battle starts with nothing left of this one.
    w.Screens().WheelNextLevel();
    w.world.Frames(1);
    // A chest is put into the list by hand after the return to the board, so the next start has
    // something to clear. Left in, it would be paid out in a battle it was never part of.
    w.Game().openedChests.push_back(PoolUnit(w, "MoneyChestLVL2").Object().GetComponent<units::MoneyChest>());
    w.PressFight();
    EXPECT_TRUE(w.Game().openedChests.empty());
    EXPECT_FALSE(w.Game().IsArenaFrozen());
}

// The anchor the camera follows is placed halfway between the zones, with x and z averaged
// separately. The bot's position is passed in as a point, so no bot zone is needed here.
TEST(GameControllerFraming, AFightIsFramedFromTheMidpointOfThePlayersZoneAndTheBot) {
    BattleWorld w;
    w.PressFight();
    const glm::vec3 player = w.Player().tr->Position();
    const glm::vec3 bot{20.0f, 0.0f, -12.0f};
    w.Game().SetBattleView(bot);
    EXPECT_TRUE(w.IsLive(CameraTarget::Battle));
    const glm::vec3 anchor = w.Game().battleAnchor->Position();
    EXPECT_NEAR(anchor.x, (player.x + bot.x) / 2.0f, 1e-4f);
    EXPECT_NEAR(anchor.z, (player.z + bot.z) / 2.0f, 1e-4f);
}

// A result frames the army's mean place: an empty place in the list is no unit, a fallen unit
// still lies where it fell and counts.
TEST(GameControllerFraming, AResultFramesTheArmysMeanWithTheFallenAndWithoutEmptyPlaces) {
    BattleWorld w({.save = SaveWith({{"DragonLVL1", 1}, {"MonsterLVL1", 2}})});
    w.PressFight();
    Entity& standing = *w.Player().allEntity[0];
    Entity& fallen = *w.Player().allEntity[1];
    standing.tr->SetPosition({2.0f, 0.0f, 0.0f});
    fallen.tr->SetPosition({6.0f, 0.0f, 4.0f});
    fallen.isDeath = true;
    // The mean of (2, 0) and (6, 4) in x and z is (4, 2). Counting the empty place as a unit would
    // divide by three and give about (2.7, 1.3); leaving out the fallen one would give (2, 0).
    w.Game().SetMiddleEntityView({&standing, nullptr, &fallen});
    EXPECT_TRUE(w.IsLive(CameraTarget::EntityMiddle));
    const glm::vec3 anchor = w.Game().entityMiddleAnchor->Position();
    EXPECT_NEAR(anchor.x, 4.0f, 1e-4f);
    EXPECT_NEAR(anchor.z, 2.0f, 1e-4f);
    EXPECT_EQ(anchor.y, 0.0f);
    // With no unit in the list there is nothing to divide by, so the anchor goes to the origin.
    w.Game().SetMiddleEntityView({nullptr});
    EXPECT_EQ(w.Game().entityMiddleAnchor->Position(), glm::vec3(0.0f)) << "no unit: the arena's centre";
}

TEST(GameControllerResurrect, TheFallenStandAgainAndTheBattleGoesOnWithItsCircleAndEarnings) {
    BattleWorld w({.save = SaveWith({{"DragonLVL1", 1}, {"MonsterLVL1", 4}})});
    w.PressFight();
    w.world.Seconds(3.0);  // the circle closes a little
    // Three units of level 6 against two of level 1 make sure that the player loses, which is the
    // state a resurrection starts from.
    w.AddBot(kNearby, {"DragonLVL6", "DragonLVL6", "MonsterLVL6"});
    w.world.Frames(1);
    ASSERT_TRUE(w.Player().isFighting);
    ASSERT_TRUE(w.RunUntil([&] { return IsShown(w.Screens().result.resultScreenPanel); }, 40.0));
    ASSERT_TRUE(IsShown(w.Screens().result.resultLoseTitle));
    // A known total is set just before the call, and the circle's size is noted without stepping a
    // frame in between, so both can be compared exactly afterwards. Starting a battle resets them;
    // resurrecting must not.
    w.Game().wallet.SetEarned(123);
    const float circleSize = w.Circle().Size();

    w.Game().ResurrectPlayerArmy();
    EXPECT_TRUE(w.Game().isResurrected);
    EXPECT_FALSE(w.Game().IsArenaFrozen());
    EXPECT_EQ(w.Game().wallet.Earned(), 123);
    EXPECT_EQ(w.Circle().Size(), circleSize);
    // The army is gathered again from its board cells, 1 and 4, so units that fell and were hidden
    // are included.
    EXPECT_EQ(w.Player().allEntity, (std::vector<Entity*>{w.UnitOn(1), w.UnitOn(4)}));
    for (const Entity* unit : w.Player().allEntity) {
        EXPECT_FALSE(unit->isDeath) << unit->entityName;
        EXPECT_TRUE(unit->Object().ActiveSelf()) << unit->entityName;
        EXPECT_EQ(unit->currentHealth, unit->health) << unit->entityName;
    }
    // Each of the two is the first of its kind and therefore stands on anchor 0 of that kind,
    // although the monster is second in the army.
    EXPECT_EQ(w.UnitOn(1)->tr->Position(), w.Player().AnchorFor(units::EntityType::Dragon, 0)->Position());
    EXPECT_EQ(w.UnitOn(4)->tr->Position(), w.Player().AnchorFor(units::EntityType::Monster, 0)->Position());
    EXPECT_TRUE(w.Player().circle->ActiveSelf());
    EXPECT_TRUE(IsShown(w.Screens().battleHud.gameJoystick));
    EXPECT_TRUE(IsShown(w.Screens().battleHud.inGamePanel));
    EXPECT_TRUE(w.IsLive(CameraTarget::PlayerZone));
    w.world.Seconds(1.0);
    EXPECT_LT(w.Circle().Size(), circleSize) << "the circle closes on from where it stood";
}

}  // namespace
}  // namespace ember::arena

namespace ember::arena {
namespace {

// One battle with a chest army as its only bot zone, heard through the announced phases: the
// board, the arena, the fight, the chest payout's hold, the result, and back to the board.
TEST(GameControllerPhase, ABattleWithAChestGoesThroughEveryPhaseInOrder) {
    BattleWorld w({.save = SaveWith({{"DragonLVL6", 1}, {"DragonLVL6", 2}, {"MonsterLVL6", 3}})});
    std::vector<GamePhase> heard;
    // The listener joins after the world is built, so the opening lobby phase is not in the list
    // and is checked separately on the next line.
    w.Game().phaseChanged.Subscribe([&heard](GamePhase phase) { heard.push_back(phase); });
    EXPECT_EQ(w.Game().Phase(), GamePhase::Lobby);
    w.PressFight();
    w.AddBot(kNearby, {"MoneyChestLVL1", "MonsterLVL1"});
    w.world.Frames(1);
    ASSERT_TRUE(w.RunUntil([&] { return IsShown(w.Screens().chest.chestPanel); }, 40.0));
    EXPECT_EQ(w.Game().Phase(), GamePhase::Chest);
    w.Screens().chest.openChestPanel->Claim();
    ASSERT_TRUE(w.RunUntil([&] { return IsShown(w.Screens().result.resultScreenPanel); },
                           kChestPaidWinDelaySeconds + kResultDelaySeconds + 0.5));
    w.Screens().WheelNextLevel();
    // The won fight ends (battle) and the payout holds it again (fight, then chest) within one step.
    const std::vector<GamePhase> want = {GamePhase::Battle, GamePhase::Fight,  GamePhase::Battle, GamePhase::Fight,
                                         GamePhase::Chest,  GamePhase::Result, GamePhase::Battle, GamePhase::Lobby};
    // The whole sequence is compared, so a phase announced twice or in passing fails the test as
    // surely as a missing one. The battle phase just before the lobby is the moment when the
    // freeze has been lifted but the board is not back yet.
    EXPECT_EQ(heard, want);
    EXPECT_STREQ(GamePhaseName(w.Game().Phase()), "lobby");
}

TEST(GameControllerPhase, TheTwoQuestionsFollowThePhase) {
    struct Case {
        GamePhase phase;
        bool isFighting;
        bool isFrozen;
    };
    BattleWorld w;
    // The four pairs of flags name the phases of a battle in the arena. On the board the phase is
    // the lobby, so the fight has to be started first.
    w.PressFight();
    // From one case to the next a single flag changes, so setting them one after the other never
    // passes through a phase that is not being tested.
    for (const Case c : {Case{GamePhase::Battle, false, false}, Case{GamePhase::Fight, true, false}, Case{GamePhase::Chest, true, true},
                         Case{GamePhase::Result, false, true}}) {
        w.Game().SetFighting(c.isFighting);
        w.Game().SetArenaFrozen(c.isFrozen);
        EXPECT_EQ(w.Game().Phase(), c.phase) << GamePhaseName(c.phase);
        EXPECT_EQ(w.Game().IsFighting(), c.isFighting);
        EXPECT_EQ(w.Game().IsArenaFrozen(), c.isFrozen);
    }
}

}  // namespace
}  // namespace ember::arena
