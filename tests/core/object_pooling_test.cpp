/*
 * Exercises the object pool through requests by name, with templates small enough to tell their
 * copies apart. The pool makes one inactive copy per template at the start, hands out a free copy
 * when it has one and adds another when all are in use. An object is given back simply by
 * deactivating it, so a copy's active state is the record of who holds it.
 */
#include <gtest/gtest.h>

#include "core/object_pooling.h"
#include "platform/log/log.h"
#include "platform/runtime/game_object.h"
#include "support/test_world.h"

namespace ember::core {
namespace {

// The pool is given pointers to these templates, so they live beside it for the whole test. Two
// entries share the name "BotZone" and differ by tag, which shows which of them served a request.
struct PoolWorld {
    testing::TestWorld world;
    ObjectTemplate coin{"FlyCoin", [](GameObject& root) { root.GetTransform().SetLocalPosition({0, 2, 0}); }};
    ObjectTemplate firstZone{"BotZone", [](GameObject& root) { root.SetTag("first"); }};
    ObjectTemplate secondZone{"BotZone", [](GameObject& root) { root.SetTag("second"); }};
    GameObject& parent = world.GetScene().CreateObject("pool parent");
    ObjectPooling* pool = nullptr;

    PoolWorld() {
        parent.GetTransform().SetLocalPosition({100, 0, 0});
        GameObject& holder = world.GetScene().CreateObject("pool");
        holder.SetActive(false);
        pool = &holder.AddComponent<ObjectPooling>(
            std::vector<ObjectToPool>{{"FlyCoin", &coin, {}}, {"BotZone", &firstZone, {}}, {"BotZone", &secondZone, {}}},
            &parent.GetTransform());
        holder.SetActive(true);
    }
    std::size_t Copies(std::size_t entry) const { return pool->Entries()[entry].allObjects.size(); }
};

TEST(ObjectPooling, CreationMakesOneInactiveCopyPerTemplatePlacedByLocalValues) {
    PoolWorld w;
    EXPECT_EQ(ObjectPooling::Instante, w.pool);
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_EQ(w.Copies(i), 1u);
        EXPECT_FALSE(w.pool->Entries()[i].allObjects[0]->ActiveSelf());
    }
    GameObject* coin = w.pool->Entries()[0].allObjects[0];
    EXPECT_EQ(coin->Parent(), &w.parent);
    // The template's local (0, 2, 0) is kept under the parent at (100, 0, 0), giving (100, 2, 0)
    // in the world.
    EXPECT_EQ(coin->GetTransform().Position(), glm::vec3(100, 2, 0));
}

// The copy must be active before the first request returns; otherwise the second would find it
// free and hand out the same object twice.
TEST(ObjectPooling, TwoActiveRequestsInOneFrameGetTwoCopies) {
    PoolWorld w;
    GameObject* a = w.pool->GetObject("FlyCoin", true);
    GameObject* b = w.pool->GetObject("FlyCoin", true);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(w.Copies(0), 2u);
    a->SetActive(false);  // given back
    EXPECT_EQ(w.pool->GetObject("FlyCoin", true), a);
}

// An inactive request does not reserve its copy: the spare remains free, so the next two requests
// return it again and the count stays at 2.
TEST(ObjectPooling, AnInactiveRequestNeverGrowsThePoolWhileACopyIsFree) {
    PoolWorld w;
    GameObject* first = w.pool->GetObject("FlyCoin", true);
    GameObject* spare = w.pool->GetObject("FlyCoin", false);  // every copy in use: a new, inactive one
    EXPECT_NE(spare, first);
    EXPECT_FALSE(spare->ActiveSelf());
    EXPECT_EQ(w.pool->GetObject("FlyCoin", false), spare);
    EXPECT_EQ(w.pool->GetObject("FlyCoin", true), spare);
    EXPECT_EQ(w.Copies(0), 2u);
}

// Being free is judged by whether the copy is active in the scene, parents included, not by its
// own flag. The coin's flag is still on here, yet it is handed out again.
TEST(ObjectPooling, ACopyUnderAHiddenParentCountsAsFree) {
    PoolWorld w;
    GameObject* coin = w.pool->GetObject("FlyCoin", true);
    GameObject& hiddenPanel = w.world.GetScene().CreateObject("coin panel");
    hiddenPanel.SetActive(false);
    coin->GetTransform().SetParent(&hiddenPanel.GetTransform());
    EXPECT_TRUE(coin->ActiveSelf());
    EXPECT_EQ(w.pool->GetObject("FlyCoin", true), coin);
}

TEST(ObjectPooling, UnknownNamesAreLoggedAndTheFirstOfTwoEqualNamesServes) {
    PoolWorld w;
    log::LogCapture capture;
    EXPECT_EQ(w.pool->GetObject("Dragon", true), nullptr);
    EXPECT_EQ(capture.Lines(), std::vector<std::string>{"No object: Dragon"});
    EXPECT_EQ(w.pool->GetObject("BotZone", true)->Tag(), "first");
    // The first zone is still in use, so this request grows the first entry and does not fall
    // through to the second, which keeps its single copy.
    EXPECT_EQ(w.pool->GetObject("BotZone", true)->Tag(), "first");
    EXPECT_EQ(w.Copies(2), 1u);
}

}  // namespace
}  // namespace ember::core
