/*
 * Keeps a scene's objects in one flat list, in the order they joined, while the parent links in
 * their transforms form the tree. Start and Stop reach the objects through the roots, and Stop
 * then empties the list. Release and Adopt move the ownership of a single object out of one scene
 * and into another, and DeleteNow removes a whole subtree. The progress of an asynchronous load is
 * worked out here too.
 */
#include "platform/runtime/scene.h"

#include <algorithm>

#include "platform/runtime/game_object.h"

namespace ember {

Scene::Scene(Runtime& runtime, std::string name) : runtime_(runtime), name_(std::move(name)) {}

Scene::~Scene() {
    // Objects go without moments here; Stop() runs them when a running scene is switched out.
    for (auto& object : objects_) object->components_.clear();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    // Parent links are plain pointers, so parent and child must belong to the same scene.
    EMBER_ASSERT(parent == nullptr || &parent->GetScene() == this);
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& created = *object;
    created.sceneOrder_ = nextOrder_++;
    objects_.push_back(std::move(object));
    if (parent != nullptr) {
        created.transform_.parent_ = &parent->transform_;
        parent->transform_.children_.push_back(&created.transform_);
        created.RefreshActiveInHierarchy();
    }
    return created;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects_) {
        if (object->GetTransform().Parent() == nullptr) roots.push_back(object.get());
    }
    return roots;
}

GameObject* Scene::FindActive(std::string_view name) const {
    for (const auto& object : objects_) {
        if (object->Name() == name && object->ActiveInHierarchy()) return object.get();
    }
    return nullptr;
}

GameObject* Scene::FindAny(std::string_view name) const {
    for (const auto& object : objects_) {
        if (object->Name() == name) return object.get();
    }
    return nullptr;
}

void Scene::ForEachObject(const std::function<void(GameObject&)>& visit) const {
    // Indexing with a fresh size check lets `visit` create objects: the list may reallocate, and
    // newcomers are visited too.
    for (std::size_t i = 0; i < objects_.size(); ++i) visit(*objects_[i]);
}

void Scene::Start() {
    if (running_) return;
    running_ = true;
    const std::vector<GameObject*> roots = RootObjects();
    // Every root is refreshed before the first one enters, so code run on entering finds the later
    // roots up to date.
    for (GameObject* root : roots) root->RefreshActiveInHierarchy();
    for (GameObject* root : roots) root->EnterHierarchy();
}

void Scene::Stop() {
    if (!running_) return;
    const std::vector<GameObject*> roots = RootObjects();
    for (GameObject* root : roots) root->LeaveHierarchy();
    running_ = false;
    for (const auto& object : objects_) object->isActiveInHierarchy_ = false;
    // Every object still exists while any OnDestroy runs, so they may read each other.
    for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->DestroyComponentsNow();
    objects_.clear();
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
    auto found = std::find_if(objects_.begin(), objects_.end(),
                              [&](const auto& owned) { return owned.get() == &object; });
    EMBER_ASSERT(found != objects_.end());
    std::unique_ptr<GameObject> released = std::move(*found);
    // Only this object leaves; its transform links and its children's places in the list stay as
    // they were.
    objects_.erase(found);
    return released;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    // A fresh number together with the place at the end keeps sceneOrder_ rising along the list.
    object->sceneOrder_ = nextOrder_++;
    objects_.push_back(std::move(object));
}

void Scene::DeleteNow(GameObject& object) {
    std::vector<GameObject*> subtree;
    std::vector<GameObject*> pending{&object};
    while (!pending.empty()) {
        GameObject* at = pending.back();
        pending.pop_back();
        subtree.push_back(at);
        // The stack yields parents before their descendants, last child first: a root with
        // children A and B gives root, B, A.
        for (std::size_t i = 0; i < at->ChildCount(); ++i) pending.push_back(&at->Child(i));
    }
    for (GameObject* member : subtree) member->DestroyComponentsNow();
    // Detaching edits the parent's child list, so it comes while the object still exists.
    object.transform_.Detach();
    std::erase_if(objects_, [&](const auto& owned) {
        return std::find(subtree.begin(), subtree.end(), owned.get()) != subtree.end();
    });
}

float SceneLoad::Progress() const {
    if (done_) return 1.0f;
    // No steps would mean dividing by zero.
    if (stepCount_ == 0) return 0.9f;
    // Building takes the first 90 %; the rest is the switch, held until activation is allowed.
    return 0.9f * static_cast<float>(nextStep_) / static_cast<float>(stepCount_);
}

}  // namespace ember
