#pragma once
// A scene owns its objects. It is built (perhaps in steps, while a loading screen draws) before it
// runs; when it starts running, every active object's components are created and activated.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ember {

class GameObject;
class Runtime;

class Scene {
public:
    Scene(Runtime& runtime, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    [[nodiscard]] const std::string& Name() const { return name_; }
    [[nodiscard]] Runtime& GetRuntime() const { return runtime_; }
    [[nodiscard]] bool IsRunning() const { return running_; }

    /// A new active object, a root or the last child of `parent` (placed by local values).
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    [[nodiscard]] std::vector<GameObject*> RootObjects() const;
    [[nodiscard]] std::size_t ObjectCount() const { return objects_.size(); }
    /// The first object of that name in creation order that is active in the hierarchy.
    [[nodiscard]] GameObject* FindActive(std::string_view name) const;
    /// The first object of that name in creation order, active or not.
    [[nodiscard]] GameObject* FindAny(std::string_view name) const;
    void ForEachObject(const std::function<void(GameObject&)>& visit) const;

private:
    friend class Runtime;
    friend class GameObject;
    void Start();  // begins running: creation and activation for every active root, in order
    void Stop();   // deactivates and destroys everything, with the moments
    std::unique_ptr<GameObject> Release(GameObject& object);
    void Adopt(std::unique_ptr<GameObject> object);
    void DeleteNow(GameObject& object);  // the object and its subtree, moments already run

    Runtime& runtime_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::uint64_t nextOrder_ = 0;  // objects_ keeps this order: every newcomer goes to the end
    bool running_ = false;
};

/// How to build a scene: named steps run one per frame by an asynchronous load.
struct SceneRecipe {
    std::string name;
    std::vector<std::function<void(Scene&)>> steps;
};

/// An asynchronous load as its requester sees it. Progress stops at 0.9 while activation is held.
/// The requester and the runtime share it (the scene being built stays the runtime's), so it
/// outlives a newer request that replaces it: a replaced load reads as replaced, is never done,
/// and allowing its activation changes nothing.
class SceneLoad {
public:
    SceneLoad(std::string sceneName, std::size_t stepCount)
        : sceneName_(std::move(sceneName)), stepCount_(stepCount) {}

    [[nodiscard]] const std::string& SceneName() const { return sceneName_; }
    [[nodiscard]] float Progress() const;
    [[nodiscard]] bool IsDone() const { return done_; }
    [[nodiscard]] bool IsReplaced() const { return replaced_; }
    [[nodiscard]] bool AllowActivation() const { return allowActivation_; }
    void SetAllowActivation(bool allow) { allowActivation_ = allow; }
    [[nodiscard]] bool IsReadyToActivate() const { return nextStep_ >= stepCount_; }

private:
    friend class Runtime;
    std::string sceneName_;
    std::size_t stepCount_;
    std::size_t nextStep_ = 0;
    bool allowActivation_ = true;
    bool done_ = false;
    bool replaced_ = false;
};

}  // namespace ember
