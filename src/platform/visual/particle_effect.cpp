/*
 * Keeps an effect's age and the age at which emission stopped; play ends one particle lifetime
 * after that stop.
 */
#include "platform/visual/particle_effect.h"

#include "platform/runtime/runtime.h"

namespace ember {

void ParticleEffect::Play() {
    playing_ = true;
    age_ = 0.0f;
    stoppedAt_ = -1.0f;
}

void ParticleEffect::Stop() {
    if (playing_ && stoppedAt_ < 0.0f) stoppedAt_ = age_;
}

bool ParticleEffect::IsEmitting() const { return playing_ && stoppedAt_ < 0.0f; }

bool ParticleEffect::IsPlaying() const { return playing_; }

void ParticleEffect::OnActivate() {
    if (desc_.playOnActivate) Play();
}

void ParticleEffect::OnFrame() {
    if (!playing_) return;
    age_ += GetRuntime().GetClock().DeltaTime();
    // Records the duration, not the overshot age: with 1.0 s and 0.5 s, a frame at 1.03 still ends
    // play from 1.5.
    if (stoppedAt_ < 0.0f && !desc_.loop && age_ >= desc_.duration) stoppedAt_ = desc_.duration;
    if (stoppedAt_ >= 0.0f && age_ >= stoppedAt_ + desc_.startLifetime) playing_ = false;
}

}  // namespace ember
