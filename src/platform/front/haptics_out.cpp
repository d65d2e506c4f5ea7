/*
 * Finds at most one output for vibration and plays pulses on it. Open tries the page first in a
 * browser build, then haptic devices, then game controllers, and stops at the first that can
 * rumble. It returns an object even when it finds none, so callers need no null check before
 * Pulse. The destructor closes the device that Open kept.
 */
#include "platform/front/haptics_out.h"

#include <algorithm>

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#endif

#include "platform/log/log.h"

namespace ember::front {

std::unique_ptr<HapticsOut> HapticsOut::Open() {
    auto out = std::unique_ptr<HapticsOut>(new HapticsOut());
#ifdef __EMSCRIPTEN__
    // A phone's browser vibrates through the page; SDL finds no haptic device there.
    out->vibratesThroughPage_ = EM_ASM_INT({ return typeof navigator.vibrate === 'function' ? 1 : 0; }) == 1;
    if (out->vibratesThroughPage_) return out;
#endif
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER) != 0) {
        log::Linef("no vibration: {}", SDL_GetError());
        return out;
    }
    // A device that opens but cannot rumble is closed at once and the search goes on.
    // SDL_HapticRumblePlay needs the SDL_HapticRumbleInit done here.
    for (int i = 0; i < SDL_NumHaptics() && out->haptic_ == nullptr; ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (haptic != nullptr && SDL_HapticRumbleInit(haptic) == 0) out->haptic_ = haptic;
        else if (haptic != nullptr) SDL_HapticClose(haptic);
    }
    // Skipped when a haptic device is held, so haptic_ and controller_ are never both set.
    for (int i = 0; i < SDL_NumJoysticks() && !out->HasDevice(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* controller = SDL_GameControllerOpen(i);
        if (controller != nullptr && SDL_GameControllerHasRumble(controller)) out->controller_ = controller;
        else if (controller != nullptr) SDL_GameControllerClose(controller);
    }
    if (!out->HasDevice()) log::Line("no vibration device: haptic pulses do nothing");
    return out;
}

HapticsOut::~HapticsOut() {
    if (haptic_ != nullptr) SDL_HapticClose(haptic_);
    if (controller_ != nullptr) SDL_GameControllerClose(controller_);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER);
}

void HapticsOut::Pulse(int milliseconds, float amplitude) {
    if (milliseconds <= 0) return;
    const float strength = std::clamp(amplitude, 0.0f, 1.0f);
    const auto length = static_cast<Uint32>(milliseconds);
#ifdef __EMSCRIPTEN__
    if (vibratesThroughPage_) emscripten_vibrate(milliseconds);  // the page has no strength to set
#endif
    if (haptic_ != nullptr) SDL_HapticRumblePlay(haptic_, strength, length);
    else if (controller_ != nullptr) {
        // Both motors get the same 16-bit level: 0.5 gives 32767. The clamp above keeps larger
        // amplitudes from overflowing it.
        const auto level = static_cast<Uint16>(strength * 0xFFFF);
        SDL_GameControllerRumble(controller_, level, level, length);
    }
}

}  // namespace ember::front
