#pragma once
// One-shot vibration pulses as SDL rumble, on the first haptic device or rumbling game controller
// SDL finds. With neither, pulses do nothing (and the log says so once, at Open).
#include <memory>

struct _SDL_Haptic;
struct _SDL_GameController;

namespace ember::front {

class HapticsOut {
public:
    static std::unique_ptr<HapticsOut> Open();
    ~HapticsOut();
    HapticsOut(const HapticsOut&) = delete;
    HapticsOut& operator=(const HapticsOut&) = delete;

    /// `milliseconds` of vibration (0 does nothing) at `amplitude` 0..1 (clamped).
    void Pulse(int milliseconds, float amplitude);
    [[nodiscard]] bool HasDevice() const { return haptic_ != nullptr || controller_ != nullptr; }

private:
    HapticsOut() = default;
    _SDL_Haptic* haptic_ = nullptr;
    _SDL_GameController* controller_ = nullptr;
};

}  // namespace ember::front
