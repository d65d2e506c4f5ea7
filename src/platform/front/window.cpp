#include "platform/front/window.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <thread>

#include <SDL.h>
#include <epoxy/gl.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#endif

#include "platform/log/log.h"

namespace ember::front {
namespace {

constexpr int kDepthBits = 24;
constexpr auto kMaxLateness = std::chrono::milliseconds(100);  // beyond this, restart the schedule

enum Direction { kLeft, kRight, kUp, kDown };

// Which held-key slot (direction × source) a key fills, or −1.
int KeySlot(SDL_Keycode key) {
    switch (key) {
        case SDLK_LEFT: return kLeft * 2;
        case SDLK_a: return kLeft * 2 + 1;
        case SDLK_RIGHT: return kRight * 2;
        case SDLK_d: return kRight * 2 + 1;
        case SDLK_UP: return kUp * 2;
        case SDLK_w: return kUp * 2 + 1;
        case SDLK_DOWN: return kDown * 2;
        case SDLK_s: return kDown * 2 + 1;
        default: return -1;
    }
}

void SetContextAttributes(bool isGlEs, int samples) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, isGlEs ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, isGlEs ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, kDepthBits);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}

struct Made {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

// A window and a current context with these attributes, or nothing (and `error` says why).
Made TryMake(const WindowDesc& desc, glm::ivec2 size, Uint32 flags, bool isGlEs, int samples, std::string& error) {
    SetContextAttributes(isGlEs, samples);
    SDL_Window* window = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (window == nullptr) {
        error = SDL_GetError();
        return {};
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        error = SDL_GetError();
        SDL_DestroyWindow(window);
        return {};
    }
    return {window, context};
}

void Unmake(Made& made) {
    SDL_GL_DeleteContext(made.context);
    SDL_DestroyWindow(made.window);
    made = {};
}

// A portrait phone window is taller than many desktop screens: shrink it, keeping its shape, to
// a little less than the usable screen when it would not fit (it fits exactly on the test display).
glm::ivec2 FitToDisplay(glm::ivec2 size) {
    constexpr float kShareOfScreen = 0.9f;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return size;
    if (size.x <= usable.w && size.y <= usable.h) return size;
    const float scale = kShareOfScreen * std::min(static_cast<float>(usable.w) / static_cast<float>(size.x),
                                                  static_cast<float>(usable.h) / static_cast<float>(size.y));
    return glm::max(glm::ivec2(glm::vec2(size) * scale), glm::ivec2(1));
}

#ifdef __EMSCRIPTEN__
// A hidden page gets no animation frames, so the loop would not run to see it go: while hidden
// it runs on a timer at the window's target rate (which the game lowers in the background).
void PaceBrowserLoop(bool isPageHidden, int framesPerSecond) {
    if (isPageHidden) emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, 1000 / std::max(framesPerSecond, 1));
    else emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
}
#endif

std::string CurrentRendererName() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name != nullptr ? name : "";
}

// Presents two plain colours and reads the back buffer: still the second one means each swap
// copies the back buffer out and leaves it be. A flip shows the first one again (the buffer
// presented before last), and a discarded buffer anything.
bool ProbeKeptBackBuffer(SDL_Window* window) {
#ifdef __EMSCRIPTEN__
    (void)window;
    return false;  // the page composites between frames, not at a swap: nothing to probe here
#else
    // Two dark shades one step apart, near the colour shown next: the probe does not flash.
    constexpr int kRed = 13, kBlue = 20, kGreens[] = {10, 11};
    for (const int green : kGreens) {
        glClearColor(kRed / 255.0f, static_cast<float>(green) / 255.0f, kBlue / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
    }
    std::uint8_t pixel[4] = {};
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return glGetError() == GL_NO_ERROR && pixel[0] == kRed && pixel[1] == kGreens[1] && pixel[2] == kBlue;
#endif
}

}  // namespace

bool IsSoftwareRenderer(std::string_view rendererName) {
    for (std::string_view software : {"llvmpipe", "softpipe", "swrast"}) {
        if (rendererName.find(software) != std::string_view::npos) return true;
    }
    return false;
}

std::variant<std::unique_ptr<Window>, WindowError> Window::Open(const WindowDesc& desc) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return WindowError{std::string("SDL video: ") + SDL_GetError()};
    // Hidden until the context is settled: on hardware the probe window gives way to a multisampled one.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (desc.isResizable) flags |= SDL_WINDOW_RESIZABLE;
    if (desc.startsFullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    const glm::ivec2 size = FitToDisplay(desc.size);
    // A software context is the slow one to make (Mesa starts its code generator): probe without
    // multisampling and keep that context there; a hardware one is quick to make again with it.
    const bool probesFirst = desc.msaaSamples > 0 && desc.dropsMsaaOnSoftwareGl;
    std::string lastError;
#ifdef __EMSCRIPTEN__
    for (const bool isGlEs : {true}) {  // the browser has GL ES (WebGL 2) only
#else
    for (const bool isGlEs : {false, true}) {  // desktop GL first, then GL ES
#endif
        auto make = [&](int wanted, int& got) {
            got = wanted;
            Made made = TryMake(desc, size, flags, isGlEs, wanted, lastError);
            if (made.window == nullptr && wanted > 0) {  // the driver refuses multisampling
                got = 0;
                made = TryMake(desc, size, flags, isGlEs, 0, lastError);
            }
            return made;
        };
        int samples = 0;
        Made made = make(probesFirst ? 0 : desc.msaaSamples, samples);
        if (made.window == nullptr) continue;
        std::string renderer = CurrentRendererName();
        if (probesFirst && IsSoftwareRenderer(renderer)) {
            log::Linef("{} renders in software: no multisampling, for speed", renderer);
        } else if (probesFirst) {
            Unmake(made);
            made = make(desc.msaaSamples, samples);
            if (made.window == nullptr) continue;
            renderer = CurrentRendererName();
        }
        if (desc.hasVsync && SDL_GL_SetSwapInterval(1) != 0) log::Linef("vsync unavailable ({}); pacing by sleeping", SDL_GetError());
        if (!desc.hasVsync) SDL_GL_SetSwapInterval(0);
        if (!desc.isHidden) SDL_ShowWindow(made.window);
        log::Linef("window {}x{} with {} {} on {} ({} samples)", size.x, size.y, isGlEs ? "OpenGL ES" : "OpenGL", isGlEs ? "3.0" : "3.3 core",
                   renderer, samples);
        auto opened = std::unique_ptr<Window>(new Window(made.window, made.context, isGlEs, samples, desc));
        opened->rendererName_ = std::move(renderer);
        opened->isFullscreen_ = desc.startsFullscreen;
        opened->keepsBackBuffer_ = ProbeKeptBackBuffer(made.window);
        log::Linef("the back buffer {} between frames", opened->keepsBackBuffer_ ? "is kept" : "is not kept");
        return opened;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return WindowError{"no OpenGL 3.3 or OpenGL ES 3.0 context: " + lastError};
}

Window::Window(SDL_Window* window, void* context, bool isGlEs, int msaaSamples, const WindowDesc& desc)
    : window_(window), context_(context), isGlEs_(isGlEs), msaaSamples_(msaaSamples), targetFps_(0),
      nextFrame_(std::chrono::steady_clock::now()) {
    SetTargetFps(desc.targetFps);
#ifdef __EMSCRIPTEN__
    // Beside SDL's own listener, which turns the change into a window event for the next frame.
    emscripten_set_visibilitychange_callback(this, false, [](int, const EmscriptenVisibilityChangeEvent* event, void* self) -> EM_BOOL {
        auto& window = *static_cast<Window*>(self);
        window.isPageHidden_ = event->hidden != 0;
        PaceBrowserLoop(window.isPageHidden_, window.targetFps_);
        return false;
    });
#endif
}

void Window::SetTargetFps(int framesPerSecond) {
    constexpr int kDefaultFps = 60;
    const int fps = framesPerSecond > 0 ? framesPerSecond : kDefaultFps;
    if (fps == targetFps_) return;
    targetFps_ = fps;
    frameLength_ = std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(1.0 / fps));
#ifdef __EMSCRIPTEN__
    if (isPageHidden_) PaceBrowserLoop(true, fps);
#endif
}

Window::~Window() {
#ifdef __EMSCRIPTEN__
    emscripten_set_visibilitychange_callback(nullptr, false, nullptr);
#endif
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

glm::ivec2 Window::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

glm::vec2 Window::ToPixels(float x, float y) const {
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    const glm::vec2 drawable(DrawableSize());
    const glm::vec2 scale = drawable / glm::max(glm::vec2(static_cast<float>(windowW), static_cast<float>(windowH)), glm::vec2(1.0f));
    return {x * scale.x, drawable.y - y * scale.y};
}

void Window::SetFullscreen(bool isFullscreen) {
    if (SDL_SetWindowFullscreen(window_, isFullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) isFullscreen_ = isFullscreen;
    else log::Linef("full screen switch failed: {}", SDL_GetError());
}

std::vector<InputEvent> Window::PollEvents() {
    std::vector<InputEvent> out;
    SDL_Event event;
    while (SDL_PollEvent(&event)) Translate(event, out);
    return out;
}

void Window::Translate(const SDL_Event& event, std::vector<InputEvent>& out) {
    switch (event.type) {
        case SDL_QUIT: out.push_back({.kind = InputKind::Quit}); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            const bool isDown = event.type == SDL_MOUSEBUTTONDOWN;
            isMouseDown_ = isDown;
            out.push_back({.kind = isDown ? InputKind::PointerDown : InputKind::PointerUp,
                           .position = ToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y))});
            break;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            out.push_back({.kind = InputKind::PointerMove, .position = ToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const auto finger = static_cast<std::int64_t>(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN && activeFinger_ < 0) activeFinger_ = finger;
            if (finger != activeFinger_) break;  // only the first finger steers the pointer
            int w = 0, h = 0;
            SDL_GetWindowSize(window_, &w, &h);
            const glm::vec2 at = ToPixels(event.tfinger.x * static_cast<float>(w), event.tfinger.y * static_cast<float>(h));
            const InputKind kind = event.type == SDL_FINGERDOWN ? InputKind::PointerDown
                                   : event.type == SDL_FINGERUP ? InputKind::PointerUp : InputKind::PointerMove;
            if (event.type == SDL_FINGERUP) activeFinger_ = -1;
            out.push_back({.kind = kind, .position = at});
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool isDown = event.type == SDL_KEYDOWN;
            const SDL_Keycode key = event.key.keysym.sym;
            if (const int slot = KeySlot(key); slot >= 0) {
                keys_[slot] = isDown;
                UpdateJoystick(out);
                break;
            }
            if (isDown && key == SDLK_BACKSPACE) out.push_back({.kind = InputKind::DeleteBack});  // repeats while held
            if (!isDown || event.key.repeat != 0) break;
            if (key == SDLK_RETURN || key == SDLK_KP_ENTER) out.push_back({.kind = InputKind::SubmitText});
            if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) out.push_back({.kind = InputKind::Back});
            if (key == SDLK_F11) {
                SetFullscreen(!isFullscreen_);
                out.push_back({.kind = InputKind::ToggleFullscreen});
            }
            if (key == SDLK_F12) out.push_back({.kind = InputKind::Screenshot});
            break;
        }
        case SDL_TEXTINPUT: out.push_back({.kind = InputKind::TextTyped, .text = event.text.text}); break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST: out.push_back({.kind = InputKind::FocusLost}); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: out.push_back({.kind = InputKind::FocusGained}); break;
                case SDL_WINDOWEVENT_MINIMIZED: out.push_back({.kind = InputKind::Minimised}); break;
                case SDL_WINDOWEVENT_RESTORED: out.push_back({.kind = InputKind::Restored}); break;
#ifdef __EMSCRIPTEN__
                // The page's tab hidden or shown: the browser's minimise.
                case SDL_WINDOWEVENT_HIDDEN: out.push_back({.kind = InputKind::Minimised}); break;
                case SDL_WINDOWEVENT_SHOWN: out.push_back({.kind = InputKind::Restored}); break;
#endif
                case SDL_WINDOWEVENT_SIZE_CHANGED: out.push_back({.kind = InputKind::Resized, .size = DrawableSize()}); break;
                case SDL_WINDOWEVENT_EXPOSED: out.push_back({.kind = InputKind::Exposed}); break;
                default: break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND: out.push_back({.kind = InputKind::Minimised}); break;
        case SDL_APP_DIDENTERFOREGROUND: out.push_back({.kind = InputKind::Restored}); break;
        default: break;
    }
}

void Window::UpdateJoystick(std::vector<InputEvent>& out) {
    auto held = [&](int direction) { return keys_[direction * 2] || keys_[direction * 2 + 1]; };
    glm::vec2 axes(static_cast<float>(held(kRight)) - static_cast<float>(held(kLeft)),
                   static_cast<float>(held(kUp)) - static_cast<float>(held(kDown)));
    if (glm::length(axes) > 1.0f) axes = glm::normalize(axes);  // a diagonal is no faster than a straight push
    if (axes == joystick_) return;
    joystick_ = axes;
    out.push_back({.kind = InputKind::Joystick, .axes = axes});
}

void Window::Present() { SDL_GL_SwapWindow(window_); }

void Window::ShowColour(glm::vec3 colour) {
    const glm::ivec2 size = DrawableSize();
    glViewport(0, 0, size.x, size.y);
    glClearColor(colour.r, colour.g, colour.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    Present();
}

void Window::WaitForNextFrame() {
#ifdef __EMSCRIPTEN__
    return;  // the browser calls each frame when the display wants one; sleeping would stall the page
#endif
    nextFrame_ += frameLength_;
    const auto now = std::chrono::steady_clock::now();
    if (now - nextFrame_ > kMaxLateness) {
        nextFrame_ = now;
        return;
    }
    if (nextFrame_ > now) std::this_thread::sleep_until(nextFrame_);
}

}  // namespace ember::front
