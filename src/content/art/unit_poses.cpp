/*
 * Turns a normalized clip time into matrices without stored keyframes: sines drive the loops and
 * eased ramps drive the movements that run once. A clip can have two layers, one matrix for the
 * whole model and one for a part chosen by its role, and RegisterUnitPoses binds these functions
 * to state names. The attack's two layers follow one curve and the two layers of a toppling death
 * share one landing time, which keeps limbs and body in step. The functions hold no state, so a
 * given time gives the same pose whatever was shown before.
 */
#include "content/art/unit_poses.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "core/unit_catalogue.h"
#include "platform/render/model.h"
#include "platform/render/pose.h"

namespace ember::art {
namespace {

using render::Model;
using render::PartRole;

constexpr float kTau = glm::two_pi<float>();
// Has to stay below kAttackHitTime: otherwise the forward stroke in LungeCurve gets no time and
// the reach jumps from drawn back to forwards.
constexpr float kWindUpTime = 0.25f;    // the lunge first draws back
constexpr float kWindUpReach = -0.12f;  // of the model's height, backwards
constexpr float kLungeReach = 0.32f;    // of the model's height, forwards at the hit
constexpr float kDeathSink = 0.12f;     // of the model's height, the body settles into the ground
constexpr float kMergeBob = 0.05f;      // of the model's height
constexpr float kMergeShowOvershoot = 1.2f;

// Eased ramp, 0 before edge0 and 1 after edge1, flat at both ends so that chained ramps meet
// without a jolt. The edges must differ, as their difference is the divisor. A quarter of the way
// gives 0.156, halfway gives 0.5.
float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

/// Forward reach of the attack as a share of the model's height: back, forward to the peak, home.
float LungeCurve(float t) {
    if (t < kWindUpTime) return kWindUpReach * Smooth(0.0f, kWindUpTime, t);
    // Starts at the -0.12 where the wind-up ended. At t = 0.35, halfway through the stroke, the
    // reach is -0.12 + 0.44 * 0.5 = 0.10.
    if (t < kAttackHitTime) return kWindUpReach + (kLungeReach - kWindUpReach) * Smooth(kWindUpTime, kAttackHitTime, t);
    return kLungeReach * (1.0f - Smooth(kAttackHitTime, 1.0f, t));
}

// Grows from nothing to 1.2 at the peak time and eases back to exactly 1, the unit's normal size;
// at t = 0.775 it is 1.1.
float PopScale(float t) {
    if (t < kMergeShowPeakTime) return kMergeShowOvershoot * Smooth(0.0f, kMergeShowPeakTime, t);
    return kMergeShowOvershoot + (1.0f - kMergeShowOvershoot) * Smooth(kMergeShowPeakTime, 1.0f, t);
}

// DeathWhole uses this to choose between sinking and toppling. A model with no parts counts as
// having no lid.
bool HasLid(const Model& model) {
    return std::any_of(model.parts.begin(), model.parts.end(), [](const render::ModelPart& p) { return p.role == PartRole::Lid; });
}

struct PartMotion {
    glm::vec3 eulerDegrees{0.0f};  // applied X, then Y, then Z about the pivot
    glm::vec3 offset{0.0f};        // m
};

// Each GLM call multiplies on the right, so the last rotation acts on a point first. The offset
// acts last and stays along the unrotated axes.
glm::mat4 ToMatrix(const PartMotion& motion) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), motion.offset);
    m = glm::rotate(m, glm::radians(motion.eulerDegrees.z), glm::vec3(0, 0, 1));
    m = glm::rotate(m, glm::radians(motion.eulerDegrees.y), glm::vec3(0, 1, 0));
    return glm::rotate(m, glm::radians(motion.eulerDegrees.x), glm::vec3(1, 0, 0));
}

// Breathing and a slow tail sway: the base of every standing state.
PartMotion IdleMotion(PartRole role, float t, float height) {
    // The sines below run a whole number of cycles while t goes from 0 to 1, which lets the loop
    // close without a jump. Keep any new frequency a whole multiple of kTau.
    const float breath = std::sin(kTau * t);
    PartMotion m;
    switch (role) {
        case PartRole::Body: m.offset.y = 0.012f * height * breath; break;
        case PartRole::Head: m.eulerDegrees.x = 3.0f * std::sin(kTau * t + 0.6f); break;
        case PartRole::Neck: m.eulerDegrees.x = -2.0f * breath; break;
        case PartRole::WingLeft: m.eulerDegrees.z = 6.0f + 6.0f * breath; break;
        case PartRole::WingRight: m.eulerDegrees.z = -6.0f - 6.0f * breath; break;
        case PartRole::Tail: m.eulerDegrees.y = 12.0f * std::sin(kTau * t); break;
        case PartRole::ArmLeft: case PartRole::ArmRight: m.eulerDegrees.x = -4.0f * breath; break;
        // Only the positive half of the sine counts: the lid lifts twice in a loop, by up to 2
        // degrees, and rests shut in between.
        case PartRole::Lid: m.eulerDegrees.x = -2.0f * std::max(0.0f, std::sin(kTau * t * 2.0f)); break;
        default: break;
    }
    return m;
}

PartMotion MoveMotion(PartRole role, float t, float height) {
    const float phase = kTau * t;
    const float swing = std::sin(phase);
    PartMotion m;
    switch (role) {
        // Each leg swings together with the arm of the other side, as in a natural walk.
        case PartRole::LegLeft: m.eulerDegrees.x = 32.0f * swing; break;
        case PartRole::LegRight: m.eulerDegrees.x = -32.0f * swing; break;
        case PartRole::ArmLeft: m.eulerDegrees.x = -28.0f * swing; break;
        case PartRole::ArmRight: m.eulerDegrees.x = 28.0f * swing; break;
        // The body is highest at t = 0 and 0.5, when the legs pass each other, and lowest at full
        // stride, so it rises twice in a loop.
        case PartRole::Body: m.eulerDegrees.z = 4.0f * swing; m.offset.y = 0.02f * height * std::abs(std::cos(phase)); break;
        case PartRole::WingLeft: m.eulerDegrees.z = 10.0f + 28.0f * std::sin(phase * 2.0f); break;
        case PartRole::WingRight: m.eulerDegrees.z = -10.0f - 28.0f * std::sin(phase * 2.0f); break;
        case PartRole::Tail: m.eulerDegrees.y = 18.0f * swing; break;
        case PartRole::Head: m.eulerDegrees.x = 4.0f * std::sin(phase * 2.0f); break;
        case PartRole::Lid: m.eulerDegrees.x = -6.0f * std::abs(swing); break;
        default: break;
    }
    return m;
}

PartMotion AttackMotion(PartRole role, float t, float height) {
    const float reach = LungeCurve(t) / kLungeReach;  // −0.4 .. 1, 1 at the hit
    // Rescales the drawn-back part to 0 .. 1: at t = 0.25 reach is -0.375, and 0.375 / 0.375 = 1.
    // It is 0 whenever reach is positive, so wind-up terms and strike terms below never mix.
    const float windUp = std::max(0.0f, -reach) / (-kWindUpReach / kLungeReach);
    PartMotion m;
    switch (role) {
        case PartRole::Body: m.eulerDegrees.x = 12.0f * reach; break;
        case PartRole::Neck: m.eulerDegrees.x = 15.0f * reach - 10.0f * windUp; break;
        // Fully drawn back the head is at 12 * -0.375 - 15 = -19.5 degrees; at the hit it is at
        // 12.
        case PartRole::Head: m.eulerDegrees.x = 12.0f * reach - 15.0f * windUp; break;
        // Arms go up while drawing back and slam down at the hit.
        case PartRole::ArmLeft: case PartRole::ArmRight: m.eulerDegrees.x = -110.0f * windUp + 20.0f * std::max(0.0f, reach); break;
        case PartRole::WingLeft: m.eulerDegrees.z = 35.0f * windUp - 20.0f * std::max(0.0f, reach); break;
        case PartRole::WingRight: m.eulerDegrees.z = -35.0f * windUp + 20.0f * std::max(0.0f, reach); break;
        case PartRole::Tail: m.eulerDegrees.x = -15.0f * reach; break;
        case PartRole::Lid: m.eulerDegrees.x = -25.0f * std::max(0.0f, reach); break;
        default: break;
    }
    m.offset *= height;
    return m;
}

PartMotion DeathMotion(PartRole role, float t) {
    // The ramp stays at 1 after landing, so the limbs hold their final angles for the rest of the
    // clip.
    const float fall = Smooth(0.0f, kDeathLandTime, t);
    PartMotion m;
    switch (role) {
        case PartRole::WingLeft: m.eulerDegrees.z = -25.0f * fall; break;
        case PartRole::WingRight: m.eulerDegrees.z = 25.0f * fall; break;
        case PartRole::Head: m.eulerDegrees.x = 20.0f * fall; break;
        case PartRole::LegLeft: case PartRole::LegRight: m.eulerDegrees.x = -20.0f * fall; break;
        case PartRole::ArmLeft: m.eulerDegrees.z = 40.0f * fall; break;
        case PartRole::ArmRight: m.eulerDegrees.z = -40.0f * fall; break;
        case PartRole::Lid: m.eulerDegrees.x = -105.0f * Smooth(0.0f, 0.4f, t); break;  // a beaten chest flies open
        default: break;
    }
    return m;
}

glm::mat4 IdlePart(PartRole role, float t, float height) { return ToMatrix(IdleMotion(role, t, height)); }
glm::mat4 MovePart(PartRole role, float t, float height) { return ToMatrix(MoveMotion(role, t, height)); }
glm::mat4 AttackPart(PartRole role, float t, float height) { return ToMatrix(AttackMotion(role, t, height)); }
glm::mat4 DeathPart(PartRole role, float t, float) { return ToMatrix(DeathMotion(role, t)); }
// The pop-in holds the idle pose's first moment while the whole model hops and swells.
glm::mat4 MergeShowPart(PartRole role, float, float height) { return ToMatrix(IdleMotion(role, 0.0f, height)); }

// The floor keeps the movements visible on a model whose height is zero or tiny.
float HeightOf(const Model& model) { return std::max(model.height, 0.1f); }

// Moves along the model's z axis: a model 2 m high goes back 0.24 m, forward 0.64 m at the hit and
// ends where it began.
glm::mat4 AttackWhole(const Model& model, float t) {
    return glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, LungeCurve(t) * HeightOf(model)});
}

glm::mat4 DeathWhole(const Model& model, float t) {
    const float height = HeightOf(model);
    if (HasLid(model)) return glm::translate(glm::mat4(1.0f), {0.0f, -kDeathSink * height * Smooth(0.3f, 1.0f, t), 0.0f});
    // Topples sideways about the ground under its feet, then settles a little.
    const float fall = Smooth(0.0f, kDeathLandTime, t);
    const float settle = Smooth(kDeathLandTime, 1.0f, t);
    // The sink comes before the rotation in the product, so it stays vertical while the model lies
    // on its side.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), {0.0f, -kDeathSink * height * settle, 0.0f});
    return glm::rotate(m, glm::radians(90.0f) * fall, glm::vec3(0.0f, 0.0f, 1.0f));
}

glm::mat4 MergeIdleWhole(const Model& model, float t) {
    // The sine is remapped to 0 .. 1, so the bob only lifts the model and never pushes it below
    // its resting height.
    const float bob = kMergeBob * HeightOf(model) * (0.5f + 0.5f * std::sin(kTau * t));
    glm::mat4 m = glm::translate(glm::mat4(1.0f), {0.0f, bob, 0.0f});
    return glm::rotate(m, glm::radians(4.0f * std::sin(kTau * t)), glm::vec3(0.0f, 1.0f, 0.0f));
}

glm::mat4 MergeShowWhole(const Model& model, float t) {
    // The hop peaks at t = 0.275 and lands at 0.55, just as the scale is largest. Without the
    // clamp the sine would turn negative and drive the model into the ground.
    const float hop = 0.25f * HeightOf(model) * std::sin(glm::pi<float>() * std::min(t / kMergeShowPeakTime, 1.0f));
    glm::mat4 m = glm::translate(glm::mat4(1.0f), {0.0f, hop, 0.0f});
    return glm::scale(m, glm::vec3(PopScale(t)));
}

}  // namespace

void RegisterUnitPoses(render::PoseLibrary& poses) {
    using core::AnimationState;
    using core::AnimationStateName;
    poses.Set(AnimationStateName(AnimationState::Idle), {.isLooping = true, .part = IdlePart});
    poses.Set(AnimationStateName(AnimationState::Move), {.isLooping = true, .part = MovePart});
    poses.Set(AnimationStateName(AnimationState::Attack), {.whole = AttackWhole, .part = AttackPart});
    poses.Set(AnimationStateName(AnimationState::Death), {.whole = DeathWhole, .part = DeathPart});
    // Shares the idle part poses, whose first moment is the pose MergeShowPart holds.
    poses.Set(AnimationStateName(AnimationState::MergeIdle), {.isLooping = true, .whole = MergeIdleWhole, .part = IdlePart});
    poses.Set(kMergeShowState, {.whole = MergeShowWhole, .part = MergeShowPart});
}

}  // namespace ember::art
