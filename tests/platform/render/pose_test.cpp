/*
 * Checks how a named clip turns a model and a time into one matrix per part. A clip may hold a
 * motion for the whole model, one for each part, or neither; PoseModel looks it up by state name,
 * fits the time to the clip, and carries each parent's motion down to its children. Positions are
 * read from the fourth column of each matrix.
 */
#include "platform/render/pose.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace ember::render {
namespace {

// A two-part model: a root and a child one metre above it.
Model Stack() {
    Model model;
    model.height = 2.0f;
    model.parts.push_back({.name = "root", .role = PartRole::Body, .parent = -1, .pivot = {0, 0, 0}, .mesh = {}, .emissive = 0.0f});
    model.parts.push_back({.name = "top", .role = PartRole::Head, .parent = 0, .pivot = {0, 1, 0}, .mesh = {}, .emissive = 0.0f});
    return model;
}

// Moves by the model's height, so a model 2 high goes 1 sideways at t = 0.5.
glm::mat4 Slide(const Model& model, float t) { return glm::translate(glm::mat4(1.0f), {t * model.height, 0, 0}); }
// Moves the head alone, so a change in the body's matrix can only come from the whole-model
// motion.
glm::mat4 Lift(PartRole role, float t, float) { return glm::translate(glm::mat4(1.0f), {0, role == PartRole::Head ? t : 0.0f, 0}); }

std::vector<glm::mat4> Pose(const PoseLibrary& poses, const Model& model, const char* state, float time) {
    std::vector<glm::mat4> parts;
    PoseModel(poses, model, {state, time}, parts);
    return parts;
}

TEST(Pose, ARegisteredClipMovesTheWholeModelAndItsPartsDownTheTree) {
    PoseLibrary poses;
    poses.Set("Slide", {.whole = Slide, .part = Lift});
    const Model model = Stack();
    const auto parts = Pose(poses, model, "Slide", 0.5f);
    // The child's height of 1.5 is its pivot at 1 plus a lift of 0.5; its x of 1 comes from the
    // root.
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(glm::vec3(parts[0][3]), glm::vec3(1.0f, 0.0f, 0.0f));  // half of the height sideways
    EXPECT_EQ(glm::vec3(parts[1][3]), glm::vec3(1.0f, 1.5f, 0.0f));  // follows its parent, then lifts
    EXPECT_EQ(WholeModelMotion(poses, model, {"Slide", 0.5f})[3], parts[0][3]);
}

TEST(Pose, LoopingClipsWrapTheTimeAndTheOthersClampIt) {
    PoseLibrary poses;
    poses.Set("Once", {.part = Lift});
    poses.Set("Loop", {.isLooping = true, .part = Lift});
    const Model model = Stack();
    struct Case {
        const char* state;
        float time;
        float lift;
    };
    // At 1.75 the clamped clip stops at 1 and the looping one wraps to 0.75, as does -0.25. Times
    // that are not finite count as 0, even infinity on a clamped clip.
    const Case kCases[] = {{"Once", 1.75f, 1.0f}, {"Once", -3.0f, 0.0f}, {"Loop", 1.75f, 0.75f}, {"Loop", -0.25f, 0.75f},
                           {"Loop", std::numeric_limits<float>::quiet_NaN(), 0.0f}, {"Once", std::numeric_limits<float>::infinity(), 0.0f}};
    for (const Case& c : kCases) EXPECT_NEAR(Pose(poses, model, c.state, c.time)[1][3].y, 1.0f + c.lift, 1e-5f) << c.state << " " << c.time;
}

TEST(Pose, UnknownStatesGiveTheRestPoseAndANameIsReplacedNotDoubled) {
    PoseLibrary poses;
    const Model model = Stack();
    for (const char* state : {"", "NoSuchClip"}) {
        const auto parts = Pose(poses, model, state, 0.5f);
        EXPECT_EQ(glm::vec3(parts[1][3]), glm::vec3(0.0f, 1.0f, 0.0f)) << state;
    }
    poses.Set("Swap", {.part = Lift});
    PoseLibrary otherWorlds;
    EXPECT_EQ(glm::vec3(Pose(otherWorlds, model, "Swap", 1.0f)[1][3]), glm::vec3(0.0f, 1.0f, 0.0f)) << "each library keeps its own clips";
    // An empty clip under the same name must drop the old lift, which would have put the child at
    // 2.
    poses.Set("Swap", {});
    EXPECT_EQ(glm::vec3(Pose(poses, model, "Swap", 1.0f)[1][3]), glm::vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace
}  // namespace ember::render
