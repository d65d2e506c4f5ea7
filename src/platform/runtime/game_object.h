#pragma once
// A scene object: name, tag, active flag, transform and components. The scene owns its objects;
// objects are shown and hidden rather than destroyed during play.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/debug/assert.h"
#include "platform/runtime/component.h"
#include "platform/runtime/transform.h"

namespace ember {

class Scene;
class Runtime;

class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    [[nodiscard]] const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    [[nodiscard]] bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    [[nodiscard]] bool ActiveSelf() const { return activeSelf_; }
    /// The object and all of its ancestors are active (and its scene is running). Kept up to date
    /// as flags, parents and scenes change: per-frame scans ask it of every object.
    [[nodiscard]] bool ActiveInHierarchy() const { return isActiveInHierarchy_; }
    /// Runs activation or deactivation at once, down the hierarchy in child order.
    void SetActive(bool active);

    [[nodiscard]] Transform& GetTransform() { return transform_; }
    [[nodiscard]] const Transform& GetTransform() const { return transform_; }
    [[nodiscard]] Scene& GetScene() const { return *scene_; }
    /// Where the object stands in its scene's list: larger for objects made (or moved in) later.
    [[nodiscard]] std::uint64_t SceneOrder() const { return sceneOrder_; }
    [[nodiscard]] Runtime& GetRuntime() const;

    // Children, by index or by name (direct children only).
    [[nodiscard]] std::size_t ChildCount() const { return transform_.ChildCount(); }
    [[nodiscard]] GameObject& Child(std::size_t index) const { return transform_.Child(index).Object(); }
    [[nodiscard]] GameObject* FindChild(std::string_view name) const;
    [[nodiscard]] GameObject* Parent() const;

    /// Adds a component built as T(object, args...). On an active object its OnCreate and
    /// OnActivate run before this returns.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& added = *component;
        components_.push_back(std::move(component));
        ComponentAdded(added);
        return added;
    }
    /// Destroys the component at the end of the frame (it is deactivated at once).
    void RemoveComponent(Component& component);

    template <typename T>
    [[nodiscard]] T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* found = dynamic_cast<T*>(component.get())) return found;
        }
        return nullptr;
    }
    /// This object first, then its descendants depth first; inactive ones only when asked.
    template <typename T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* found = GetComponent<T>()) return found;
        for (std::size_t i = 0; i < ChildCount(); ++i) {
            if (T* found = Child(i).GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (const auto& component : components_) {
            if (auto* found = dynamic_cast<T*>(component.get())) out.push_back(found);
        }
        for (std::size_t i = 0; i < ChildCount(); ++i) Child(i).GetComponentsInChildren(out, includeInactive);
    }
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    /// Destroys the object and its children at the end of the frame.
    void Destroy();
    [[nodiscard]] bool IsBeingDestroyed() const { return destroyRequested_; }

private:
    friend class Transform;
    friend class Scene;
    friend class Runtime;
    void ComponentAdded(Component& component);
    void HierarchyActivityMayHaveChanged(bool wasActive);
    // Works out ActiveInHierarchy for this subtree from the parent's (or, for a root, whether the
    // scene runs): after any change of an active flag, a parent or the scene's state, before a
    // single moment runs, so moments see the hierarchy as it now is.
    void RefreshActiveInHierarchy();
    void EnterHierarchy();  // this subtree became active: create and activate, in child order
    void LeaveHierarchy();  // this subtree became inactive
    void DestroyComponentsNow();

    Scene* scene_;  // the scene that owns this object; changes when kept across a scene switch
    std::uint64_t sceneOrder_ = 0;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool isActiveInHierarchy_ = false;
    bool destroyRequested_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace ember
