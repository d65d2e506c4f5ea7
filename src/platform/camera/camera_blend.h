#pragma once
// Blending between two camera views, for a rig that eases from one virtual camera to the next.
#include "platform/camera/projection.h"

namespace ember::camera {

/// The ease-in-out curve 3t^2 - 2t^3: 0 at 0, 1 at 1, flat at both ends; `t` clamped to [0, 1].
float EaseInOut(float t);

/// How far an eased blend of `durationSeconds` has come after `elapsedSeconds`, in [0, 1].
/// A duration of 0 or less is a cut: 1 at once.
float BlendWeight(float elapsedSeconds, float durationSeconds);

/// The view part way from `from` (t = 0) to `to` (t = 1), `t` clamped: position, field of view
/// and clip planes straight-line, rotation spherical the short way round. Both views draw to the
/// same screen, so the screen size is `to`'s.
CameraView Blend(const CameraView& from, const CameraView& to, float t);

}  // namespace ember::camera
