#pragma once
// A platform system that takes part in the frame at fixed phases (input, collision, navigation,
// camera). The runtime calls every system at each phase in the order they were added.
namespace ember {

class Runtime;

class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void DispatchInput(Runtime& /*runtime*/) {}         // phase 1
    virtual void CollisionPass(Runtime& /*runtime*/) {}         // phase 2, after the step's updates
    virtual void UpdateNavigation(Runtime& /*runtime*/) {}      // phase 5
    virtual void LateFrame(Runtime& /*runtime*/) {}             // phase 6, after late updates
};

}  // namespace ember
