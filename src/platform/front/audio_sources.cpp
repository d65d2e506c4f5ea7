/*
 * Turns the active audio sources of two scenes into one state per mixer channel. Gather walks both
 * object trees, refreshes sources that already hold a channel, frees the channels of those no
 * longer found and hands newcomers to Assign. Slots and states are parallel vectors that grow
 * together and never shrink, so an index keeps naming the same channel.
 */
#include "platform/front/audio_sources.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"

namespace ember::front {
namespace {

void CollectSources(const GameObject& object, std::vector<const AudioSource*>& out) {
    if (!object.ActiveSelf()) return;
    for (const auto& component : object.Components()) {
        if (const auto* source = dynamic_cast<const AudioSource*>(component.get()); source != nullptr && source->IsActiveAndEnabled()) {
            out.push_back(source);
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectSources(object.Child(i), out);
}

}  // namespace

const std::vector<AudioSourceState>& AudioSourceChannels::Gather(Runtime& runtime, float volumeScale) {
    found_.clear();
    for (Scene* scene : {&runtime.ActiveScene(), &runtime.PersistentScene()}) {
        for (GameObject* root : scene->RootObjects()) CollectSources(*root, found_);
    }
    std::vector<bool> seen(slots_.size(), false);
    // Sources that already hold a channel keep it; then the gone ones free theirs; then newcomers
    // take the channels free the longest.
    std::vector<const AudioSource*> newcomers;
    for (const AudioSource* source : found_) {
        // Matched by address only: a slot's pointer may outlive its source, so it is not
        // dereferenced here.
        const auto held = std::find_if(slots_.begin(), slots_.end(), [&](const Slot& slot) { return slot.source == source; });
        if (held == slots_.end()) {
            newcomers.push_back(source);
            continue;
        }
        const auto index = static_cast<std::size_t>(held - slots_.begin());
        seen[index] = true;
        Update(index, *source, volumeScale);
    }
    ++gathers_;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (seen[i] || slots_[i].source == nullptr) continue;
        slots_[i] = Slot{.freeSince = gathers_};
        // Clip, volume and play count keep their last values; Assign reads that count when the
        // channel is taken again.
        states_[i].isPlaying = false;  // AudioOut fades it out
    }
    for (const AudioSource* source : newcomers) Assign(*source, seen);
    // Only channels assigned just now are held yet unseen, so this fills in the newcomers.
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].source != nullptr && !seen[i]) Update(i, *slots_[i].source, volumeScale);
    }
    return states_;
}

// Of channels freed at gathers 4 and 9, the one from 4 is taken; equal stamps go to the lower
// index. A channel is added only when none is free, and `seen` grows with it because Gather's last
// loop indexes it.
void AudioSourceChannels::Assign(const AudioSource& source, std::vector<bool>& seen) {
    auto free = slots_.end();
    for (auto slot = slots_.begin(); slot != slots_.end(); ++slot) {
        if (slot->source == nullptr && (free == slots_.end() || slot->freeSince < free->freeSince)) free = slot;
    }
    const auto index = static_cast<std::size_t>(free - slots_.begin());
    if (free == slots_.end()) {
        slots_.emplace_back();
        states_.emplace_back();
        seen.push_back(false);
    }
    // Counting on from the channel's last holder: the newcomer's plays never read as that one's.
    slots_[index] = Slot{.source = &source, .playCountBase = states_[index].playCount + 1};
}

void AudioSourceChannels::Update(std::size_t index, const AudioSource& source, float volumeScale) {
    AudioSourceState& state = states_[index];
    state.clip = source.Clip();
    state.isPlaying = source.IsPlaying();
    // Clamped before scaling: a volume of 1.5 at scale 0.5 gives 0.5, not 0.75.
    state.volume = std::clamp(source.volume, 0.0f, 1.0f) * volumeScale;
    state.loops = source.loop;
    state.playCount = slots_[index].playCountBase + source.PlayCount();
}

}  // namespace ember::front
