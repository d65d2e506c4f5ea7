/*
 * Keeps each object's activity in step with its parent and scene, and walks the hierarchy to run
 * the components' moments. A change first refreshes the cached flags of the whole subtree, then
 * compares the object's old and new state, and only a real difference starts EnterHierarchy or
 * LeaveHierarchy. Destruction is queued with the runtime instead of being carried out on the spot.
 */
#include "platform/runtime/game_object.h"

#include "platform/runtime/runtime.h"
#include "platform/runtime/scene.h"

namespace ember {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), isActiveInHierarchy_(scene.IsRunning()), transform_(*this) {}

GameObject::~GameObject() = default;

Runtime& GameObject::GetRuntime() const { return scene_->GetRuntime(); }

void GameObject::RefreshActiveInHierarchy() {
    const GameObject* parent = Parent();
    isActiveInHierarchy_ = activeSelf_ && (parent != nullptr ? parent->isActiveInHierarchy_ : scene_->IsRunning());
    // Parents are settled before their children, since each child reads its parent's cached flag.
    for (std::size_t i = 0; i < ChildCount(); ++i) Child(i).RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    // Must be read before the refresh overwrites it. Under an inactive parent it equals the new
    // state, so only the flag changes and no moment runs.
    const bool wasActive = ActiveInHierarchy();
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    HierarchyActivityMayHaveChanged(wasActive);
}

void GameObject::HierarchyActivityMayHaveChanged(bool wasActive) {
    const bool isActive = ActiveInHierarchy();
    if (isActive == wasActive) return;
    if (isActive) {
        EnterHierarchy();
    } else {
        LeaveHierarchy();
    }
}

void GameObject::EnterHierarchy() {
    // A child switched off by its own flag is passed over together with everything below it.
    if (!activeSelf_) return;
    // By index: a moment may add components or children as we walk.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (!ActiveInHierarchy()) return;  // a moment switched the object off again
        // A component added by an earlier moment has already been entered by ComponentAdded; if it
        // is live, this second Enter does nothing.
        components_[i]->Enter();
    }
    for (std::size_t i = 0; i < ChildCount(); ++i) {
        if (!ActiveInHierarchy()) return;
        Child(i).EnterHierarchy();
    }
}

void GameObject::LeaveHierarchy() {
    // Components that were not live (an inactive part of the subtree) ignore the call.
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->Leave();
    for (std::size_t i = 0; i < ChildCount(); ++i) Child(i).LeaveHierarchy();
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (std::size_t i = 0; i < ChildCount(); ++i) {
        // With duplicate names the first in child order wins.
        if (Child(i).Name() == name) return &Child(i);
    }
    return nullptr;
}

GameObject* GameObject::Parent() const {
    return transform_.Parent() != nullptr ? &transform_.Parent()->Object() : nullptr;
}

void GameObject::ComponentAdded(Component& component) {
    // On an inactive object the component waits for EnterHierarchy to create it.
    if (ActiveInHierarchy()) component.Enter();
}

void GameObject::RemoveComponent(Component& component) {
    component.Leave();
    GetRuntime().QueueComponentDestroy(*this, component);
}

void GameObject::Destroy() {
    if (destroyRequested_) return;
    // Set before queueing, so repeated requests queue the object once.
    destroyRequested_ = true;
    GetRuntime().QueueObjectDestroy(*this);
}

void GameObject::DestroyComponentsNow() {
    // Every component gets its Destroyed call before the list is cleared, so none is freed while
    // another's OnDestroy has yet to run.
    for (auto& component : components_) component->Destroyed();
    components_.clear();
}

}  // namespace ember
