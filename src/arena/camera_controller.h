#pragma once
// The game's four framings (the board, the player's zone, a fight, the middle of an army at a
// result) as four virtual cameras of one rig: the chosen one gets the high priority and the
// camera brain blends to it, while the rig's state machine plays the state of the same name. The
// player zone's follow camera backs off as the zone grows.
#include <cstdint>

#include <glm/glm.hpp>

#include "core/singleton.h"

namespace ember::anim { class AnimationController; }
namespace ember::camera { class VirtualCamera; }

namespace ember::arena {

enum class CameraTarget : std::int32_t { MergeGrid = 0, PlayerZone = 1, Battle = 2, EntityMiddle = 3 };

inline constexpr int kIdleCameraPriority = 1;
inline constexpr int kLiveCameraPriority = 10;

/// The rig state of a framing, or an empty name for a value outside the four.
const char* CameraTargetName(CameraTarget target);

class CameraController : public core::Singleton<CameraController> {
public:
    using Singleton::Singleton;

    // Scene values.
    float changeOffsetSpeed = 0.0f;  // m/s of the follow offset's change
    camera::VirtualCamera* mergeGridCamera = nullptr;     // borrowed, all four
    camera::VirtualCamera* playerZoneCamera = nullptr;
    camera::VirtualCamera* battleCamera = nullptr;
    camera::VirtualCamera* entityMiddleCamera = nullptr;
    anim::AnimationController* cameraRigAnim = nullptr;   // borrowed: one state per framing
    glm::vec3 playerZoneMinCameraOffset{0.0f};  // follow offset of the smallest player zone
    glm::vec3 playerZoneMaxCameraOffset{0.0f};  // and of one at its largest

    /// Makes the framing `target` live: its camera priority 10, the other three 1. A value
    /// outside the four leaves all four at 1.
    void SetTargets(CameraTarget target);
    /// Moves the player zone camera's offset towards the one for a zone of relative size
    /// `distance` (0 smallest, 1 largest; clamped), abandoning a move still under way.
    void SetCameraDistance(float distance);
    /// Moves `camera`'s follow offset straight towards `newOffset` at changeOffsetSpeed, once now
    /// and then once per frame until it lands there.
    Routine ChangeOffset(camera::VirtualCamera& camera, glm::vec3 newOffset);

    /// The camera of a framing; null for a value outside the four.
    [[nodiscard]] camera::VirtualCamera* CameraOf(CameraTarget target) const;
};

}  // namespace ember::arena
