#pragma once
// A platform system that takes part in the frame at fixed phases; each hook is named after its
// phase (see runtime.h for the frame). The runtime calls every system at each phase in the order
// they were added.
namespace ember {

class Runtime;

class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void OnInputPhase(Runtime& /*runtime*/) {}        // phase 1
    virtual void OnPhysicsStepPhase(Runtime& /*runtime*/) {}  // phase 2, after the step's updates
    virtual void OnNavigationPhase(Runtime& /*runtime*/) {}   // phase 5
    virtual void OnLatePhase(Runtime& /*runtime*/) {}         // phase 6, after the late updates
};

}  // namespace ember
