/*
 * Populates a scene with the arena's objects and the cameras that frame them. BuildArena runs
 * first and returns pointers into the scene; BuildCameraRig then hangs its follow cameras on those
 * transforms, and also needs the main camera to exist already. Objects that belong to a battle are
 * created up front but hidden, so starting a fight only has to switch them on.
 */
#include "content/arena_objects.h"

#include <memory>

#include "arena/camera_controller.h"
#include "arena/circle_zone.h"
#include "arena/player_zone.h"
#include "content/board_objects.h"
#include "content/zone_objects.h"
#include "platform/anim/animation_controller.h"
#include "platform/camera/camera.h"
#include "platform/camera/virtual_camera.h"
#include "platform/physics/collider.h"
#include "platform/runtime/game_object.h"
#include "platform/visual/mesh_renderer.h"

namespace ember::content {
namespace {

using arena::CameraTarget;

constexpr glm::vec4 kPlayerRingColour{0.35f, 0.75f, 1.0f, 0.9f};
constexpr glm::vec4 kCircleWallColour{0.3f, 0.55f, 1.0f, 1.0f};  // a clear blue rim where the safe ground ends

// The follow camera looks down on the zone from behind; a full army is seen from farther back.
constexpr glm::vec3 kPlayerZoneMinOffset{0.0f, 9.0f, -6.5f};    // m
// Nearly the same direction as the minimum offset, so moving between the two changes distance and
// hardly the angle: 9/6.5 and 20/14.5 both look down at about 54 degrees, from roughly 11 m and 25
// m.
constexpr glm::vec3 kPlayerZoneMaxOffset{0.0f, 20.0f, -14.5f};  // m
constexpr float kChangeOffsetSpeed = 6.0f;                      // m/s
constexpr glm::vec3 kBattleOffset{0.0f, 17.0f, -12.5f};         // m: both armies in view, close enough to read the units
constexpr glm::vec3 kEntityMiddleOffset{0.0f, 13.0f, -10.0f};   // m: close on the winners

// BuildZone supplies the zone with its ring and collider; both are dereferenced here unchecked, so
// it must keep providing them, with a MeshRenderer on the ring.
arena::PlayerZone& BuildPlayerZone(Scene& scene) {
    GameObject& root = scene.CreateObject("PlayerZone");
    root.SetActive(false);  // whole before its components wake
    root.SetTag("Zone");
    arena::PlayerZone& zone = BuildZone<arena::PlayerZone>(root);
    zone.moveSpeed = kPlayerZoneMoveSpeed;
    zone.rotationSpeed = kPlayerZoneRotationSpeed;
    zone.circle->GetComponent<MeshRenderer>()->GetMaterial().color = kPlayerRingColour;
    // The ring has its own active flag, so it stays hidden when the root is activated below.
    zone.circle->SetActive(false);
    root.GetComponent<physics::Collider>()->SetEnabled(false);  // on only in the arena
    // Comes last, so the speeds, the hidden ring and the disabled collider are in place when the
    // components wake.
    root.SetActive(true);
    return zone;
}

arena::CircleZone& BuildCircle(Scene& scene) {
    GameObject& root = scene.CreateObject("CircleZone");
    GameObject& wall = scene.CreateObject("zone", &root);
    auto& look = wall.AddComponent<MeshRenderer>("CircleWall", Material{.color = kCircleWallColour});
    look.transparent = true;
    look.castsShadow = false;
    // Only the wall is switched off. The root stays active, and CircleZone holds the wall's
    // transform to reach it.
    wall.SetActive(false);
    return root.AddComponent<arena::CircleZone>(&wall.GetTransform());
}

// One state per camera target, named by CameraTargetName so that the names have a single source. A
// target added to the enum needs an entry in this list too, or the rig has no state for it.
std::shared_ptr<const anim::AnimatorDesc> RigStates() {
    auto desc = std::make_shared<anim::AnimatorDesc>();
    for (CameraTarget target : {CameraTarget::MergeGrid, CameraTarget::PlayerZone, CameraTarget::Battle,
                                CameraTarget::EntityMiddle}) {
        desc->states.push_back({.name = arena::CameraTargetName(target), .length = 1.0f, .loops = true});
    }
    return desc;
}

// Follows and looks at the same transform, so the offset alone sets both distance and viewing
// angle. The camera keeps the pointer, so the target must outlive it.
camera::VirtualCamera& FollowCamera(Scene& scene, GameObject& rig, const char* name, Transform* follow, glm::vec3 offset) {
    auto& camera = scene.CreateObject(name, &rig).AddComponent<camera::VirtualCamera>();
    camera.follow = follow;
    camera.lookAt = follow;
    camera.followOffset = offset;
    return camera;
}

}  // namespace

// The anchors are bare objects, placed here without a position; the cameras that follow them see
// wherever their transforms are moved later.
ArenaObjects BuildArena(Scene& scene) {
    ArenaObjects arena;
    arena.playerZone = &BuildPlayerZone(scene);
    arena.circleZone = &BuildCircle(scene);
    arena.battleAnchor = &scene.CreateObject("BattleAnchor").GetTransform();
    arena.entityMiddleAnchor = &scene.CreateObject("EntityMiddleAnchor").GetTransform();
    return arena;
}

void BuildCameraRig(Scene& scene, const ArenaObjects& arena) {
    GameObject* mainObject = scene.FindAny(kMainCameraName);
    // A missing object and a missing Camera component both end as null, so the one assertion below
    // covers either case.
    auto* main = mainObject != nullptr ? mainObject->GetComponent<camera::Camera>() : nullptr;
    EMBER_ASSERT(main != nullptr);  // the board is built first
    main->Object().AddComponent<camera::CameraBrain>(*main);

    GameObject& rig = scene.CreateObject("CameraRig");
    auto& controller = rig.AddComponent<arena::CameraController>();
    controller.cameraRigAnim = &rig.AddComponent<anim::AnimationController>(RigStates());
    controller.changeOffsetSpeed = kChangeOffsetSpeed;
    controller.playerZoneMinCameraOffset = kPlayerZoneMinOffset;
    controller.playerZoneMaxCameraOffset = kPlayerZoneMaxOffset;

    GameObject& board = scene.CreateObject("MergeGridCamera", &rig);
    // The pose is copied once, as is the field of view below: moving the main camera afterwards
    // does not change the board framing.
    board.GetTransform().SetPositionAndRotation(main->GetTransform().Position(), main->GetTransform().Rotation());
    controller.mergeGridCamera = &board.AddComponent<camera::VirtualCamera>();
    controller.mergeGridCamera->fieldOfViewDegrees = main->fieldOfViewDegrees;
    controller.playerZoneCamera = &FollowCamera(scene, rig, "PlayerZoneCamera", &arena.playerZone->GetTransform(), kPlayerZoneMinOffset);
    controller.battleCamera = &FollowCamera(scene, rig, "BattleCamera", arena.battleAnchor, kBattleOffset);
    controller.entityMiddleCamera = &FollowCamera(scene, rig, "EntityMiddleCamera", arena.entityMiddleAnchor, kEntityMiddleOffset);
    // Called once the animation controller and all four cameras are assigned, so the controller
    // starts on the board with nothing left null.
    controller.SetTargets(CameraTarget::MergeGrid);
}

}  // namespace ember::content
