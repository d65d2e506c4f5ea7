/*
 * Poses unit models at chosen states and times and reads the resulting part matrices. BodyAt is
 * the usual way in: it runs PoseModel with the registered poses and returns the matrix of the body
 * part, whose first three columns are the axes and whose fourth is the position. The creature
 * tests run for both creature lines, and the chest has a test of its own because its lid moves
 * apart from its body.
 */
#include "content/art/unit_poses.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "content/art/models/unit_look.h"
#include "content/art/models/unit_models.h"
#include "platform/render/pose.h"

namespace ember::art {
namespace {

using core::UnitLine;
using render::Model;
using render::PartRole;
using render::PoseModel;

// Gives the first part with the Body role, or -1 if there is none. BodyAt uses the result as an
// index, so it must be given a model that has a body.
int BodyPart(const Model& model) {
    for (std::size_t i = 0; i < model.parts.size(); ++i) {
        if (model.parts[i].role == PartRole::Body) return static_cast<int>(i);
    }
    return -1;
}

// Registered once, on the first call; later calls share the same library.
const render::PoseLibrary& UnitPoses() {
    static const render::PoseLibrary poses = [] {
        render::PoseLibrary registered;
        RegisterUnitPoses(registered);
        return registered;
    }();
    return poses;
}

glm::mat4 BodyAt(const Model& model, const char* state, float time) {
    std::vector<glm::mat4> parts;
    PoseModel(UnitPoses(), model, {state, time}, parts);
    return parts[static_cast<std::size_t>(BodyPart(model))];
}

class CreaturePose : public ::testing::TestWithParam<UnitLine> {
protected:
    Model model_ = BuildUnitModel(DefaultUnitLook(GetParam(), 7), "unit");
};

TEST_P(CreaturePose, DeathEndsLyingDownAndStaysDown) {
    // A w of 0 makes this a direction, so the body's position drops out and only its turn and
    // scale remain.
    const glm::vec3 standingUp = glm::vec3(BodyAt(model_, "Death", 0.0f) * glm::vec4(0, 1, 0, 0));
    EXPECT_GT(standingUp.y, 0.99f);
    for (float t : {1.0f, 1.5f}) {  // past the end clamps to the end
        const glm::mat4 body = BodyAt(model_, "Death", t);
        const glm::vec3 up = glm::normalize(glm::vec3(body * glm::vec4(0, 1, 0, 0)));
        // An upward axis this flat is within about 3 degrees of horizontal.
        EXPECT_NEAR(up.y, 0.0f, 0.05f) << "t = " << t;
        EXPECT_LT(body[3].y, model_.height * 0.5f) << "the body lies low";
    }
}

TEST_P(CreaturePose, AttackLungeReachesFurthestAtTheHitTime) {
    float bestReach = -1e9f, bestTime = -1.0f;
    for (int i = 0; i <= 200; ++i) {
        const float t = static_cast<float>(i) / 200.0f;
        const float reach = BodyAt(model_, "Attack", t)[3].z;
        if (reach > bestReach) bestReach = reach;
        // Also true on a tie, so if the lunge holds its furthest point for several samples, the
        // last of them is kept. Samples are 0.005 apart, and the tolerance of 0.011 below allows
        // just over two of them.
        if (reach == bestReach) bestTime = t;
    }
    EXPECT_NEAR(bestTime, kAttackHitTime, 0.011f);
    EXPECT_GT(bestReach, BodyAt(model_, "Attack", 0.0f)[3].z + model_.height * 0.2f);
    EXPECT_NEAR(BodyAt(model_, "Attack", 1.0f)[3].z, BodyAt(model_, "Attack", 0.0f)[3].z, 1e-4f) << "returns home";
}

TEST_P(CreaturePose, LoopingStatesWrapAndMergeShowPopsIn) {
    for (const char* state : {"Idle", "Move", "MergeIdle"}) {
        // The two times lie exactly 2 apart, so a loop of length 1 shows the same phase, 0.3, at
        // both.
        const glm::mat4 a = BodyAt(model_, state, 0.3f), b = BodyAt(model_, state, 2.3f);
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(glm::length(a[c] - b[c]), 0.0f, 1e-4f) << state;
    }
    // The length of the first column is the body's scale along x: nothing at the start, over 1.1
    // at the peak, and full size at the end.
    EXPECT_NEAR(glm::length(glm::vec3(BodyAt(model_, "MergeShow", 0.0f)[0])), 0.0f, 1e-5f);
    EXPECT_GT(glm::length(glm::vec3(BodyAt(model_, "MergeShow", kMergeShowPeakTime)[0])), 1.1f);
    EXPECT_NEAR(glm::length(glm::vec3(BodyAt(model_, "MergeShow", 1.0f)[0])), 1.0f, 1e-4f);
}

TEST_P(CreaturePose, UnknownStatesAndBadTimesGiveTheRestPose) {
    // The empty state name serves as the reference for the rest pose that the unknown state must
    // match.
    const glm::mat4 rest = BodyAt(model_, "", 0.0f);
    for (const float t : {0.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        const glm::mat4 body = BodyAt(model_, "Dance", t);
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(glm::length(body[c] - rest[c]), 0.0f, 1e-5f);
    }
    std::vector<glm::mat4> parts;
    PoseModel(UnitPoses(), model_, {"Move", std::numeric_limits<float>::quiet_NaN()}, parts);
    for (const glm::mat4& part : parts) EXPECT_FALSE(std::isnan(part[3].x)) << "a bad time never poisons the pose";
}

INSTANTIATE_TEST_SUITE_P(Lines, CreaturePose, ::testing::Values(UnitLine::Dragon, UnitLine::Monster));

TEST(ChestPose, DeathFlingsTheLidOpenWithoutToppling) {
    const Model chest = BuildChestModel(DefaultUnitLook(UnitLine::MoneyChest, 4), "chest");
    std::vector<glm::mat4> parts;
    PoseModel(UnitPoses(), chest, {"Death", 1.0f}, parts);
    for (std::size_t i = 0; i < chest.parts.size(); ++i) {
        const glm::vec3 up = glm::normalize(glm::vec3(parts[i] * glm::vec4(0, 1, 0, 0)));
        if (chest.parts[i].role == PartRole::Lid) {
            // A negative y means that the lid's up axis has turned by more than 90 degrees; the
            // body's check allows a tilt of about 8 degrees.
            EXPECT_LT(up.y, 0.0f) << "the lid swings past upright";
        }
        if (chest.parts[i].role == PartRole::Body) {
            EXPECT_GT(up.y, 0.99f);
        }
    }
}

}  // namespace
}  // namespace ember::art
