#pragma once
// How std::async starts work the program does beside the frames (the render assets, the sound
// bank): on a thread of its own, except in the browser page, which has one thread; there the
// work runs when its result is first asked for.
#include <future>

namespace ember {

#ifdef __EMSCRIPTEN__
inline constexpr std::launch kBackgroundLaunch = std::launch::deferred;
#else
inline constexpr std::launch kBackgroundLaunch = std::launch::async;
#endif

}  // namespace ember
