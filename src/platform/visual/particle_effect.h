#pragma once
// A particle effect as plain state: playing, the time since it started, its duration and the
// lifetime of its particles. The front end draws camera-facing quads from it.
#include <string>

#include <glm/glm.hpp>

#include "platform/runtime/component.h"

namespace ember {

struct ParticleEffectDesc {
    std::string look = "sparks";  // a named look the front end knows
    float duration = 1.0f;        // s of emission
    float startLifetime = 0.5f;   // s each particle lives
    bool loop = false;
    bool playOnActivate = false;
    glm::vec4 color{1.0f};
};

class ParticleEffect : public Behaviour {
public:
    ParticleEffect(GameObject& object, ParticleEffectDesc desc = {}) : Behaviour(object), desc_(std::move(desc)) {}

    void Play();
    void Stop();  // stops emitting; particles in the air fade out over their lifetime
    /// True while emitting or while emitted particles are still alive.
    [[nodiscard]] bool IsPlaying() const;
    [[nodiscard]] bool IsEmitting() const;
    [[nodiscard]] float Duration() const { return desc_.duration; }
    [[nodiscard]] float StartLifetime() const { return desc_.startLifetime; }
    [[nodiscard]] float Age() const { return age_; }  // s since Play, game time
    /// Age at which emission stopped (by Stop or the end of a one-shot); the age while it emits.
    [[nodiscard]] float EmissionEndAge() const { return stoppedAt_ < 0.0f ? age_ : stoppedAt_; }
    [[nodiscard]] const ParticleEffectDesc& Desc() const { return desc_; }

    void OnActivate() override;
    void OnDeactivate() override { playing_ = false; }
    void OnFrame() override;

private:
    ParticleEffectDesc desc_;
    float age_ = 0.0f;
    float stoppedAt_ = -1.0f;  // age when emission stopped; negative while it emits
    bool playing_ = false;
};

}  // namespace ember
