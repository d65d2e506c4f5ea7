#pragma once
// What a camera sees, as a plain value: where it stands, how it is turned, its lens and the
// screen it draws to; and the conversions between world points, screen pixels and rays.
//
// The camera looks along its local +Z with local +Y up and shows local +X on the right of the
// screen (math/conventions.h). OpenGL's eye space looks down -Z with +X right, so the view matrix
// mirrors z on the way there: its determinant is -1. Triangles therefore reach the rasteriser with
// the opposite winding to a plain right-handed setup; the renderer sets its front-face winding
// (or its culling) to match.
//
// Screen points are pixels, origin at the bottom-left corner, y up.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/math/ray.h"

namespace ember::camera {

inline constexpr float kDefaultFieldOfView = 60.0f;          // degrees, vertical; a phone's usual view
inline constexpr float kDefaultNearPlane = 0.3f;             // m; close enough for objects a metre from the camera
inline constexpr float kDefaultFarPlane = 1000.0f;           // m; far beyond any scenery a scene sets
inline constexpr glm::vec2 kDefaultScreenSize{720.0f, 1280.0f};  // px; the portrait reference screen

struct CameraView {
    glm::vec3 position{0.0f};                          // world, m
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};        // unit; identity looks along world +Z
    float fieldOfViewDegrees = kDefaultFieldOfView;    // vertical, in (0, 180)
    float nearPlane = kDefaultNearPlane;               // m, > 0
    float farPlane = kDefaultFarPlane;                 // m, > nearPlane
    glm::vec2 screenSize = kDefaultScreenSize;         // px; a side below 1 px counts as 1 px
};

/// Width over height of the screen (sides below 1 px count as 1 px, so a minimised window never
/// divides by zero).
float AspectRatio(const CameraView& view);

/// World to OpenGL eye space: +X right, +Y up, the camera's forward along -Z (mirrored, see above).
glm::mat4 ViewMatrix(const CameraView& view);

/// Eye space to OpenGL clip space (depth -1 at the near plane to +1 at the far plane).
glm::mat4 ProjectionMatrix(const CameraView& view);

/// The screen point of a world point: x and y in pixels (origin bottom-left; the screen's rectangle
/// is [0, width] x [0, height]), z the depth in front of the camera in metres (distance along its
/// forward axis; negative behind it). Behind the camera x and y are what the perspective divide
/// gives, i.e. mirrored through the screen centre. A point level with the camera (depth 0) is
/// projected as if a micrometre in front, so the result is always finite.
glm::vec3 WorldToScreen(const CameraView& view, glm::vec3 point);

/// The ray from the camera through a screen point (pixels, origin bottom-left): its origin lies
/// on the near plane, its direction is unit length and points away from the camera. Every world
/// point that WorldToScreen maps in front of the camera to (x, y) lies on the ray through (x, y).
math::Ray ScreenPointToRay(const CameraView& view, glm::vec2 pixels);

}  // namespace ember::camera
