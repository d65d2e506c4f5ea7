#pragma once
// The game's window and GL context (OpenGL 3.3 core, or OpenGL ES 3.0 where that is all the device
// has), with frame pacing and SDL events turned into plain InputEvents.
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "platform/front/input_event.h"

struct SDL_Window;
union SDL_Event;

namespace ember::front {

struct WindowDesc {
    std::string title = "Emberclash";
    glm::ivec2 size{720, 1280};  // window points; portrait like a phone, shrunk to fit a smaller screen
    bool isResizable = true;
    bool startsFullscreen = false;
    bool isHidden = false;    // for tests and benchmarks that only read pixels back
    int targetFps = 60;       // frames per second; WaitForNextFrame sleeps to hold it
    bool hasVsync = true;
    int msaaSamples = 4;      // 0 = off; dropped quietly when the driver refuses
    // Mesa's software rasterisers (llvmpipe, softpipe) take about twice as long per frame with 4x
    // multisampling; the game stays smooth on such machines without it, and edges are what suffers.
    bool dropsMsaaOnSoftwareGl = true;
};

/// Whether GL_RENDERER names one of Mesa's software rasterisers.
[[nodiscard]] bool IsSoftwareRenderer(std::string_view rendererName);

struct WindowError {
    std::string reason;
};

class Window {
public:
    static std::variant<std::unique_ptr<Window>, WindowError> Open(const WindowDesc& desc = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Every event since the last call, translated; F11 also switches full screen here.
    std::vector<InputEvent> PollEvents();
    void Present();
    /// Clears the window to one colour and presents it: something plain to show at once while
    /// the first real frame is still being prepared.
    void ShowColour(glm::vec3 colour);
    /// Sleeps until the next frame is due at the target rate (no spinning). After a stall the
    /// schedule restarts from now instead of rushing to catch up.
    void WaitForNextFrame();
    /// Frames per second WaitForNextFrame holds from now on; 0 or less means the default 60.
    void SetTargetFps(int framesPerSecond);

    [[nodiscard]] glm::ivec2 DrawableSize() const;
    [[nodiscard]] bool IsGlEs() const { return isGlEs_; }
    [[nodiscard]] bool IsFullscreen() const { return isFullscreen_; }
    [[nodiscard]] const std::string& RendererName() const { return rendererName_; }  // GL_RENDERER
    [[nodiscard]] int MsaaSamples() const { return msaaSamples_; }  // as asked for; the driver may give more
    /// Whether the back buffer still holds the frame last presented when the next one begins (a
    /// copying swap, as Mesa's software GL on X11 does), so a frame may redraw only what changed.
    /// Probed when the window opens; false where that cannot be known (the browser, a flip).
    [[nodiscard]] bool KeepsBackBuffer() const { return keepsBackBuffer_; }
    void SetFullscreen(bool isFullscreen);

private:
    Window(SDL_Window* window, void* context, bool isGlEs, int msaaSamples, const WindowDesc& desc);
    void Translate(const SDL_Event& event, std::vector<InputEvent>& out);
    void UpdateJoystick(std::vector<InputEvent>& out);
    [[nodiscard]] glm::vec2 ToPixels(float x, float y) const;  // window points, y down → pixels, y up

    SDL_Window* window_;
    void* context_;  // SDL_GLContext
    bool isGlEs_;
    int msaaSamples_;
    std::string rendererName_;
    bool isFullscreen_ = false;
    bool keepsBackBuffer_ = false;
    int targetFps_;
    std::chrono::steady_clock::duration frameLength_;
    std::chrono::steady_clock::time_point nextFrame_;
    std::int64_t activeFinger_ = -1;  // the finger that drives the pointer; others are ignored
    bool isMouseDown_ = false;
    bool isPageHidden_ = false;  // in a browser: the page's tab is hidden
    glm::vec2 joystick_{0.0f};
    bool keys_[8] = {};  // left, right, up, down held, by arrows or WASD (two sources each)
};

}  // namespace ember::front
