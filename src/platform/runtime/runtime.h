#pragma once
// The runtime the game stands on: the running scene and the scene kept across switches, the
// clocks, the random generator, the routines, and the one frame, in this order:
//   1. input events (pointer-over-UI test, UI clicks, pointer handlers)
//   2. physics steps while one is due: pending starts, every physics-step update, the collision
//      pass with trigger dispatch, then routines waiting for a physics step
//   3. pending starts, then every frame update
//   4. routines waiting for the next frame, timed waits that are due, delayed calls
//   5. navigation update
//   6. late updates (camera rig), then the front end's drawing
//   7. routines waiting for the end of the frame
// then destruction of what was destroyed and the scene-load step.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/runtime/clock.h"
#include "platform/runtime/frame_system.h"
#include "platform/runtime/live_cameras.h"
#include "platform/runtime/random.h"
#include "platform/runtime/routine_scheduler.h"
#include "platform/runtime/scene.h"
#include "platform/runtime/services.h"

namespace ember {

class Behaviour;
class Component;
class GameObject;

struct RuntimeDesc {
    std::uint64_t seed = 1;
    glm::ivec2 screenSize{720, 1280};  // pixels, portrait
};

class Runtime {
public:
    /// The services are borrowed: their owner (the platform host) outlives the runtime.
    Runtime(const RuntimeDesc& desc, const Services& services);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// One frame that took `realSeconds`; `draw` runs between the late update and end-of-frame waits.
    void RunFrame(float realSeconds, const std::function<void()>& draw = {});

    [[nodiscard]] Clock& GetClock() { return clock_; }
    [[nodiscard]] const Clock& GetClock() const { return clock_; }
    [[nodiscard]] Random& GetRandom() { return random_; }
    [[nodiscard]] RoutineScheduler& Routines() { return routines_; }
    [[nodiscard]] Services& GetServices() { return services_; }
    [[nodiscard]] LiveCameras& Cameras() { return cameras_; }
    [[nodiscard]] glm::ivec2 ScreenSize() const { return screenSize_; }
    void SetScreenSize(glm::ivec2 size) { screenSize_ = size; }

    [[nodiscard]] Scene& ActiveScene() { return *active_; }
    [[nodiscard]] Scene& PersistentScene() { return *persistent_; }
    /// Finds an active object by name in the running scene, then among the kept objects.
    [[nodiscard]] GameObject* FindActive(std::string_view name) const;

    /// Names a scene that LoadScene / LoadSceneAsync can then build by name.
    void AddSceneRecipe(std::string name, std::function<SceneRecipe()> make);
    /// Null (and a log line) when no recipe has that name.
    std::shared_ptr<SceneLoad> LoadSceneAsyncByName(std::string_view name);
    bool LoadSceneByName(std::string_view name);

    /// Builds the scene at once and switches it in.
    void LoadScene(SceneRecipe recipe);
    /// Builds the scene one step per frame; it is switched in at the end of the frame in which
    /// every step is done and activation is allowed. A new request replaces an unfinished one:
    /// the scene it was building is dropped, and the handle it returned reads as replaced.
    std::shared_ptr<SceneLoad> LoadSceneAsync(SceneRecipe recipe);
    /// Moves a root object (and its children) to the scene that survives switches.
    void KeepAcrossScenes(GameObject& root);

    /// Asks the program to stop with `status` after this frame (a bad content file: 2).
    void RequestQuit(int status) {
        if (!quitStatus_) quitStatus_ = status;
    }
    [[nodiscard]] std::optional<int> QuitStatus() const { return quitStatus_; }

    void AddSystem(FrameSystem& system) { systems_.push_back(&system); }
    void RemoveSystem(FrameSystem& system);

    // Called by behaviours and objects; not for game code.
    void Register(Behaviour& behaviour);
    void Unregister(Behaviour& behaviour);
    void QueueObjectDestroy(GameObject& object);
    void QueueComponentDestroy(GameObject& object, Component& component);
    [[nodiscard]] std::size_t LiveBehaviourCount() const;

private:
    [[nodiscard]] std::optional<SceneRecipe> MakeRecipe(std::string_view name) const;  // logs unknown names
    void RunPhysicsStep();
    void RunPendingStarts();
    template <typename Moment>
    void ForEachLiveBehaviour(Moment moment);
    void FinishFrame();
    void DestroyQueued();
    void CompactLiveList();
    void AdvanceLoad();
    void SwitchTo(std::unique_ptr<Scene> scene);

    Clock clock_;
    Random random_;
    RoutineScheduler routines_{clock_};
    glm::ivec2 screenSize_;
    Services services_;
    LiveCameras cameras_;  // before the scenes: their cameras leave it as the scenes stop
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    // The load being built: the recipe and the scene are the runtime's alone, the status is shared
    // with the requester.
    struct PendingLoad {
        SceneRecipe recipe;
        std::unique_ptr<Scene> scene;
        std::shared_ptr<SceneLoad> status;
    };
    std::optional<PendingLoad> pendingLoad_;
    std::vector<std::pair<std::string, std::function<SceneRecipe()>>> recipes_;
    std::vector<FrameSystem*> systems_;
    std::vector<Behaviour*> live_;            // in activation order; null where one left
    std::vector<Behaviour*> pendingStarts_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<std::pair<GameObject*, Component*>> componentDestroyQueue_;
    bool liveListHasGaps_ = false;
    std::optional<int> quitStatus_;
};

}  // namespace ember
