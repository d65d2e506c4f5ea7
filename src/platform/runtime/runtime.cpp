/*
 * Runs the frame and holds what its phases share: the two scenes, the list of live behaviours and
 * the queues of work put off to the end of the frame. Behaviours enter through Register, get their
 * start before their first update, and leave a null in the list when they go, so a walk in
 * progress keeps its indices. FinishFrame then destroys what was queued, closes the gaps and
 * advances the scene load. LoadScene does not wait for that point and switches at once.
 */
#include "platform/runtime/runtime.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/runtime/game_object.h"

namespace ember {
namespace {
// Starts that activate more behaviours get their starts in the same pass, a few rounds deep;
// anything deeper waits for the next phase rather than looping forever.
constexpr int kMaxStartRounds = 8;
}  // namespace

Runtime::Runtime(const RuntimeDesc& desc, const Services& services)
    : random_(desc.seed),
      screenSize_(desc.screenSize),
      services_(services),
      persistent_(std::make_unique<Scene>(*this, "Persistent")),
      active_(std::make_unique<Scene>(*this, "Empty")) {
    // Started in the body, when the lists declared after the scenes exist too.
    persistent_->Start();
    active_->Start();
}

Runtime::~Runtime() {
    // Members go in reverse order of declaration, so the behaviour lists would be gone before the
    // scenes; the scenes are therefore stopped here, while the lists still exist.
    pendingLoad_.reset();
    active_->Stop();
    persistent_->Stop();
}

void Runtime::RunFrame(float realSeconds, const std::function<void()>& draw) {
    clock_.BeginFrame(realSeconds);
    for (FrameSystem* system : systems_) system->OnInputPhase(*this);
    while (clock_.TakePhysicsStep()) RunPhysicsStep();
    clock_.EndPhysicsSteps();
    RunPendingStarts();
    ForEachLiveBehaviour([](Behaviour& behaviour) { behaviour.OnFrame(); });
    routines_.ResumeFrameWaits();
    for (FrameSystem* system : systems_) system->OnNavigationPhase(*this);
    ForEachLiveBehaviour([](Behaviour& behaviour) { behaviour.OnLateFrame(); });
    for (FrameSystem* system : systems_) system->OnLatePhase(*this);
    if (draw) draw();
    routines_.ResumeEndOfFrameWaits();
    FinishFrame();
}

void Runtime::RunPhysicsStep() {
    RunPendingStarts();
    ForEachLiveBehaviour([](Behaviour& behaviour) { behaviour.OnPhysicsStep(); });
    for (FrameSystem* system : systems_) system->OnPhysicsStepPhase(*this);
    routines_.ResumePhysicsStepWaits();
}

void Runtime::RunPendingStarts() {
    for (int round = 0; round < kMaxStartRounds && !pendingStarts_.empty(); ++round) {
        std::vector<Behaviour*> batch;
        // Swapped out because OnStart may register more behaviours, which then form the next
        // round.
        batch.swap(pendingStarts_);
        for (Behaviour* behaviour : batch) {
            // One that left since it was listed is listed again when it comes back.
            if (behaviour->started_ || !behaviour->IsActiveAndEnabled()) continue;
            // Set before the call, so a behaviour that goes off and on again inside OnStart is not
            // listed for a second start.
            behaviour->started_ = true;
            behaviour->OnStart();
        }
    }
}

template <typename Moment>
void Runtime::ForEachLiveBehaviour(Moment moment) {
    // Behaviours that arrive during the walk are appended and first updated next time.
    const std::size_t count = live_.size();
    // By index, since a callback may register behaviours and make the vector reallocate.
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = live_[i];
        if (behaviour != nullptr && behaviour->started_) moment(*behaviour);
    }
}

void Runtime::Register(Behaviour& behaviour) {
    // The slot is the index plus one, and 0 means not listed: the first behaviour sits at index 0
    // with slot 1.
    if (behaviour.updateSlot_ == 0) {
        live_.push_back(&behaviour);
        behaviour.updateSlot_ = live_.size();
    }
    if (!behaviour.started_) pendingStarts_.push_back(&behaviour);
}

void Runtime::Unregister(Behaviour& behaviour) {
    if (behaviour.updateSlot_ != 0) {
        live_[behaviour.updateSlot_ - 1] = nullptr;
        behaviour.updateSlot_ = 0;
        liveListHasGaps_ = true;
    }
    std::erase(pendingStarts_, &behaviour);
}

std::size_t Runtime::LiveBehaviourCount() const {
    return static_cast<std::size_t>(
        std::count_if(live_.begin(), live_.end(), [](const Behaviour* b) { return b != nullptr; }));
}

void Runtime::RemoveSystem(FrameSystem& system) { std::erase(systems_, &system); }

GameObject* Runtime::FindActive(std::string_view name) const {
    if (GameObject* found = active_->FindActive(name)) return found;
    return persistent_->FindActive(name);
}

void Runtime::QueueObjectDestroy(GameObject& object) { destroyQueue_.push_back(&object); }

void Runtime::QueueComponentDestroy(GameObject& object, Component& component) {
    componentDestroyQueue_.emplace_back(&object, &component);
}

void Runtime::FinishFrame() {
    // Destroying comes before the load step, so queued pointers into the running scene are used up
    // before that step can switch the scene out.
    DestroyQueued();
    CompactLiveList();
    AdvanceLoad();
}

void Runtime::DestroyQueued() {
    // Loops because destroying can queue more. Components go first, while the objects that own
    // them still exist.
    while (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) {
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto [object, component] : components) {
            component->Destroyed();
            const Component* gone = component;  // a lambda cannot capture a structured binding in clang 14
            std::erase_if(object->components_, [gone](const auto& owned) { return owned.get() == gone; });
        }
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        // Only the topmost of each destroyed subtree: its children go with it.
        std::vector<GameObject*> roots;
        for (GameObject* object : objects) {
            const bool ancestorQueued = std::any_of(objects.begin(), objects.end(), [&](GameObject* other) {
                return other != object && object->GetTransform().IsChildOf(other->GetTransform());
            });
            // With a parent and its child both queued only the parent stays, and an object queued
            // twice is kept once.
            if (!ancestorQueued && std::find(roots.begin(), roots.end(), object) == roots.end()) {
                roots.push_back(object);
            }
        }
        for (GameObject* root : roots) {
            if (root->ActiveInHierarchy()) root->LeaveHierarchy();
            root->GetScene().DeleteNow(*root);
        }
    }
}

void Runtime::CompactLiveList() {
    if (!liveListHasGaps_) return;
    std::erase(live_, nullptr);
    // With A, null, C the list becomes A, C, and C's slot goes from 3 to 2.
    for (std::size_t i = 0; i < live_.size(); ++i) live_[i]->updateSlot_ = i + 1;
    liveListHasGaps_ = false;
}

void Runtime::AddSceneRecipe(std::string name, std::function<SceneRecipe()> make) {
    recipes_.emplace_back(std::move(name), std::move(make));
}

std::optional<SceneRecipe> Runtime::MakeRecipe(std::string_view name) const {
    for (const auto& [recipeName, make] : recipes_) {
        if (recipeName == name) return make();
    }
    log::Linef("No scene named {}", name);
    return std::nullopt;
}

std::shared_ptr<SceneLoad> Runtime::LoadSceneAsyncByName(std::string_view name) {
    std::optional<SceneRecipe> recipe = MakeRecipe(name);
    return recipe ? LoadSceneAsync(std::move(*recipe)) : nullptr;
}

bool Runtime::LoadSceneByName(std::string_view name) {
    std::optional<SceneRecipe> recipe = MakeRecipe(name);
    if (recipe) LoadScene(std::move(*recipe));
    return recipe.has_value();
}

void Runtime::LoadScene(SceneRecipe recipe) {
    auto scene = std::make_unique<Scene>(*this, recipe.name);
    for (auto& step : recipe.steps) step(*scene);
    SwitchTo(std::move(scene));
}

std::shared_ptr<SceneLoad> Runtime::LoadSceneAsync(SceneRecipe recipe) {
    if (pendingLoad_) pendingLoad_->status->replaced_ = true;
    pendingLoad_.reset();  // the replaced scene goes before the new one is built
    auto status = std::make_shared<SceneLoad>(recipe.name, recipe.steps.size());
    auto scene = std::make_unique<Scene>(*this, recipe.name);
    // No step runs yet; AdvanceLoad takes them one at a time, at the end of each frame.
    pendingLoad_.emplace(PendingLoad{std::move(recipe), std::move(scene), status});
    return status;
}

void Runtime::AdvanceLoad() {
    if (!pendingLoad_) return;
    SceneLoad& load = *pendingLoad_->status;
    if (!load.IsReadyToActivate()) {
        pendingLoad_->recipe.steps[load.nextStep_](*pendingLoad_->scene);
        ++load.nextStep_;
        // Activation is left to a later call, so the last step and the switch fall in different
        // frames.
        return;
    }
    if (!load.allowActivation_) return;
    // Written before pendingLoad_ is cleared, which frees the status if the requester kept no
    // handle.
    load.done_ = true;
    std::unique_ptr<Scene> scene = std::move(pendingLoad_->scene);
    // Cleared before the switch, so a load requested by the starting scene is a new one and does
    // not mark this one replaced.
    pendingLoad_.reset();
    SwitchTo(std::move(scene));
}

void Runtime::SwitchTo(std::unique_ptr<Scene> scene) {
    // Held here until return, so the old scene is stopped first but destroyed only after the new
    // one has started.
    std::unique_ptr<Scene> old = std::move(active_);
    old->Stop();
    active_ = std::move(scene);
    active_->Start();
}

void Runtime::KeepAcrossScenes(GameObject& root) {
    EMBER_ASSERT(root.Parent() == nullptr);
    Scene& from = root.GetScene();
    if (&from == persistent_.get()) return;
    const bool wasActive = root.ActiveInHierarchy();
    std::vector<GameObject*> subtree{&root};
    // The list grows as it is walked, parents before children: a root with A and B, where A holds
    // C, gives root, A, B, C.
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        for (std::size_t c = 0; c < subtree[i]->ChildCount(); ++c) subtree.push_back(&subtree[i]->Child(c));
    }
    for (GameObject* member : subtree) persistent_->Adopt(from.Release(*member));
    root.RefreshActiveInHierarchy();
    root.HierarchyActivityMayHaveChanged(wasActive);
}

}  // namespace ember
