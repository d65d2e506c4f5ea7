#pragma once
// Which frames a window draws and presents. The game runs every frame at its full rate, so its
// logic and timing never depend on this; only the picture is spared. A frame that shows nothing
// new is not drawn. While nobody has touched the game for a moment, a frame whose only change is
// models breathing in place is drawn at half the rate (30 a second: still smooth for slow idle
// loops); anything else that moves, and any input, draws every frame at once. On a phone's GPU,
// and more so on a software rasteriser, the pixels are most of a still screen's cost.
namespace ember::render {

enum class FrameChange : unsigned char;

struct DrawPacerDesc {
    int awakeFrames = 60;   // after input, every changed frame is drawn for this many frames
    int idleDrawEvery = 2;  // then a frame of poses alone is drawn one in this many
};

class DrawPacer {
public:
    explicit DrawPacer(DrawPacerDesc desc = {}) : desc_(desc) {}

    /// The player (or a script) did something: draw every changed frame again from now.
    void Wake() { framesSinceWake_ = 0; }
    /// The picture on screen is lost or stale (exposed, resized, restored): draw the next frame.
    void Invalidate() { mustDraw_ = true; }
    /// Once per frame, with how its picture differs from the one drawn last; true: draw and
    /// present this frame.
    bool ShouldDraw(FrameChange change);

    [[nodiscard]] bool IsIdle() const { return framesSinceWake_ > desc_.awakeFrames; }

private:
    DrawPacerDesc desc_;
    int framesSinceWake_ = 0;
    int framesSinceDraw_ = 0;
    bool mustDraw_ = true;  // nothing is on screen yet
};

}  // namespace ember::render
