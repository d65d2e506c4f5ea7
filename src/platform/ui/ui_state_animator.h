#pragma once
// A small state animator for a UI element: each named state is a pose the element holds, or a
// pulse between two poses, and switching states glides from wherever the element stands. It
// drives the element's scale and its image's alpha and brightness, from the image's own colour,
// so the caller only names the state it wants (every frame if it likes: asking for the playing
// state again keeps its clock).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/runtime/component.h"

namespace ember::ui {

class Image;
class RectTransform;

struct UiPose {
    float scale = 1.0f;       // times the element's own size
    float alpha = 1.0f;       // times the image colour's alpha
    float brightness = 1.0f;  // times the image colour's red, green and blue
    bool operator==(const UiPose&) const = default;
};

/// A pose held, or with a period a pulse: `from` at the start of each cycle, `to` half way,
/// eased in and out.
struct UiAnimState {
    std::string name;
    UiPose from{};
    UiPose to{};
    float periodSeconds = 0.0f;  // 0: holds `from`
};

struct UiStateAnimatorDesc {
    std::vector<UiAnimState> states;  // the first is where the element starts
    float blendSeconds = 0.15f;       // the glide from one state into the next
};

/// The pose a state shows `seconds` after it began.
[[nodiscard]] UiPose PoseAt(const UiAnimState& state, float seconds);
[[nodiscard]] UiPose Mix(const UiPose& a, const UiPose& b, float t);

class UiStateAnimator : public Behaviour {
public:
    /// `desc` must hold at least one state.
    UiStateAnimator(GameObject& object, std::shared_ptr<const UiStateAnimatorDesc> desc);

    /// Switches to the state named `name`; false, and nothing changes, for a name the description
    /// does not hold. The playing state asked for again goes on undisturbed.
    bool SetState(std::string_view name);
    [[nodiscard]] std::string_view State() const { return desc_->states[state_].name; }
    /// What the element shows now.
    [[nodiscard]] const UiPose& Pose() const { return pose_; }

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void Apply();

    std::shared_ptr<const UiStateAnimatorDesc> desc_;
    std::size_t state_ = 0;
    float clock_ = 0.0f;        // s in the playing state
    UiPose blendFrom_{};        // the pose when the playing state began
    UiPose pose_{};
    RectTransform* rect_ = nullptr;
    Image* image_ = nullptr;
    glm::vec2 baseScale_{1.0f};
    glm::vec4 baseColour_{1.0f};
};

}  // namespace ember::ui
