// The run's fingerprint: each of the board, the money, the level position and the save file's
// bytes tells two runs apart on its own.
#include "app/replay/state_digest.h"

#include <gtest/gtest.h>

#include "arena/level_world.h"

namespace ember::replay {
namespace {

TEST(StateDigest, EachPartOfTheGameChangesTheDigestOnItsOwn) {
    arena::test::LevelWorld w;
    Runtime& runtime = w.world.GetRuntime();
    const std::filesystem::path save = w.world.DataFolder() / "SaveData.dat";
    const std::uint64_t start = StateDigest(runtime, save);
    EXPECT_EQ(StateDigest(runtime, save), start) << "the same state, the same digest";

    const std::int32_t money = w.Game().wallet.Balance();
    w.Game().wallet.SetBalance(money + 1);  // in memory only: the save file stays as it was
    const std::uint64_t richer = StateDigest(runtime, save);
    EXPECT_NE(richer, start) << "money";
    w.Game().wallet.SetBalance(money);

    w.Level().globalCurrentLevel += 1;
    EXPECT_NE(StateDigest(runtime, save), start) << "level position";
    w.Level().globalCurrentLevel -= 1;

    merge::MergeGrid::Instante->allEntity[15] = merge::MergeGrid::Instante->allEntity[0];
    merge::MergeGrid::Instante->allEntity[0] = nullptr;
    EXPECT_NE(StateDigest(runtime, save), start) << "board";
}

}  // namespace
}  // namespace ember::replay
