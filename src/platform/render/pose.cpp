/*
 * Turns a state name and a time into one model-space matrix per part. The clip's whole-model curve
 * moves the root parts, and the other parts inherit that motion through their parents.
 */
#include "platform/render/pose.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>


namespace ember::render {
namespace {

constexpr float kMinHeight = 0.1f;  // m: motions scaled by the height stay visible on a flat model

PoseClip FindClip(const PoseLibrary& poses, std::string_view state) {
    const PoseClip* clip = poses.Find(state);
    return clip != nullptr ? *clip : PoseClip{};
}

// Looping clips wrap, so 2.25 becomes 0.25 and −0.25 becomes 0.75; the others hold their end pose,
// so 1.7 becomes 1.
float NormalizedTime(const PoseClip& clip, float time) {
    if (!std::isfinite(time)) return 0.0f;
    if (clip.isLooping) return time - std::floor(time);
    return std::clamp(time, 0.0f, 1.0f);
}

glm::mat4 Whole(const PoseClip& clip, const Model& model, float t) {
    return clip.whole != nullptr ? clip.whole(model, t) : glm::mat4(1.0f);
}

}  // namespace

glm::mat4 WholeModelMotion(const PoseLibrary& poses, const Model& model, const PoseDraw& pose) {
    const PoseClip clip = FindClip(poses, pose.state);
    return Whole(clip, model, NormalizedTime(clip, pose.time));
}

void PoseModel(const PoseLibrary& poses, const Model& model, const PoseDraw& pose, std::vector<glm::mat4>& out) {
    const PoseClip clip = FindClip(poses, pose.state);
    const float t = NormalizedTime(clip, pose.time);
    const float height = std::max(model.height, kMinHeight);
    const glm::mat4 whole = Whole(clip, model, t);
    out.resize(model.parts.size());
    for (std::size_t i = 0; i < model.parts.size(); ++i) {
        const ModelPart& part = model.parts[i];
        glm::mat4 local = glm::translate(glm::mat4(1.0f), part.pivot);
        // Multiplied after the pivot's translation, so the motion turns the part about its pivot,
        // where its mesh has its origin.
        if (clip.part != nullptr) local *= clip.part(part.role, t, height);
        // The parent's matrix must already be in `out`, which holds because a parent comes earlier
        // in the list.
        const glm::mat4& base = part.parent >= 0 ? out[static_cast<std::size_t>(part.parent)] : whole;
        out[i] = base * local;
    }
}

}  // namespace ember::render
