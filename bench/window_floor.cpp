// The floor under the game's window figures: a 720 x 1280 window through the same SDL2 and GL
// stack (front::Window) that only clears and presents, at 60 frames a second, for SECONDS.
//   xvfb-run -a -s "-screen 0 720x1280x24" build/bench/window_floor SECONDS
// Whatever the game costs above this program's CPU and memory is the game's own.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <variant>

#include "platform/front/window.h"

int main(int argc, char** argv) {
    using Clock = std::chrono::steady_clock;
    const double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
    auto opened = ember::front::Window::Open();
    if (auto* error = std::get_if<ember::front::WindowError>(&opened)) {
        std::fprintf(stderr, "no window: %s\n", error->reason.c_str());
        return 1;
    }
    ember::front::Window& window = *std::get<std::unique_ptr<ember::front::Window>>(opened);
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (Clock::now() < end) {
        window.PollEvents();
        window.ShowColour({0.55f, 0.78f, 0.95f});
        window.WaitForNextFrame();
    }
    return 0;
}
