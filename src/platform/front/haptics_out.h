#pragma once
// One-shot vibration pulses as SDL rumble, on the first haptic device or rumbling game controller
// SDL finds; in a browser that can vibrate, through the page (navigator.vibrate). With none of
// these, pulses do nothing (and the log says so once, at Open).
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
    [[nodiscard]] bool HasDevice() const { return haptic_ != nullptr || controller_ != nullptr || vibratesThroughPage_; }

private:
    HapticsOut() = default;
    _SDL_Haptic* haptic_ = nullptr;
    _SDL_GameController* controller_ = nullptr;
    bool vibratesThroughPage_ = false;  // the browser's navigator.vibrate
};

}  // namespace ember::front
