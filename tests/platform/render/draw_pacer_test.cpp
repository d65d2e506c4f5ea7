/*
 * Checks the two stages that decide whether a frame is drawn. ChangeBetween sorts the difference
 * between two FrameDraws into None, PosesOnly or Other, and a DrawPacer turns a run of such
 * changes into draws and skips. The pacer carries state from call to call, so each test makes its
 * own and the order of calls matters. Wake brings poses back to the full rate, while Invalidate
 * forces a draw even when nothing changed.
 */
#include "platform/render/draw_pacer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/frame_change.h"

namespace ember::render {
namespace {

// The cases below edit this frame by index, so the order matters: ui[0] must hold the quad and
// ui[1] the text, or std::get throws.
FrameDraw TwoUnitsOnTheBoard() {
    FrameDraw frame;
    frame.meshes.push_back({.model = ModelId{1}, .pose = {"idle", 0.25f}});
    frame.meshes.push_back({.model = ModelId{2}, .pose = {"idle", 0.5f}});
    frame.ui.push_back(UiQuad{.sprite = "button"});
    frame.ui.push_back(UiText{.text = "600"});
    return frame;
}

TEST(FrameChange, TellsPosesAloneFromEveryOtherChange) {
    const FrameDraw drawn = TwoUnitsOnTheBoard();
    struct Case {
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*change)(FrameDraw&);
        FrameChange expected;
        const char* what;
    };
    const Case kCases[] = {
        {[](FrameDraw&) {}, FrameChange::None, "nothing moved"},
        {[](FrameDraw& f) { f.meshes[1].pose.time = 0.55f; }, FrameChange::PosesOnly, "a unit breathes"},
        {[](FrameDraw& f) { f.meshes[0].pose.state = "jump"; }, FrameChange::PosesOnly, "a unit changes clip in place"},
        {[](FrameDraw& f) { f.meshes[0].world[3].x = 0.1f; }, FrameChange::Other, "a unit steps aside"},
        {[](FrameDraw& f) { f.meshes[0].tint.a = 0.5f; }, FrameChange::Other, "a unit fades"},
        {[](FrameDraw& f) { f.meshes.pop_back(); }, FrameChange::Other, "a unit goes"},
        {[](FrameDraw& f) { f.camera.view[3].z = -1.0f; }, FrameChange::Other, "the camera moves"},
        {[](FrameDraw& f) { f.particles.push_back({}); }, FrameChange::Other, "a spark"},
        {[](FrameDraw& f) { std::get<UiText>(f.ui[1]).text = "800"; }, FrameChange::Other, "the coins count up"},
        {[](FrameDraw& f) { std::get<UiQuad>(f.ui[0]).corners[2].y = 2.0f; }, FrameChange::Other, "a button grows"},
    };
    for (const Case& c : kCases) {
        // Each case edits a fresh copy, so exactly one edit separates it from the drawn frame.
        FrameDraw next = TwoUnitsOnTheBoard();
        c.change(next);
        EXPECT_EQ(ChangeBetween(drawn, next), c.expected) << c.what;
    }
}

TEST(FrameChange, APoseThatMovesNoPartOfItsModelIsNoChange) {
    // A model of one plain part: neither clip name is registered, so both poses are its rest.
    ModelLibrary models;
    Model platform;
    platform.name = "Platform";
    platform.parts.push_back({});
    const ModelId id = models.Add(platform);
    FrameDraw drawn;
    drawn.meshes.push_back({.model = id, .pose = {"not_a_clip", 0.1f}});
    FrameDraw next = drawn;
    // The pose data does differ here. Only working out both poses against the model shows that no
    // part moves, which is why the first check passes the libraries.
    next.meshes[0].pose.time = 0.2f;
    const PoseLibrary poses;
    EXPECT_EQ(ChangeBetween(drawn, next, &models, &poses), FrameChange::None);
    EXPECT_EQ(ChangeBetween(drawn, next), FrameChange::PosesOnly) << "without the models every new pose counts";
}

// Which of `frames` frames the pacer draws, given each frame's change; 'D' drawn, '.' skipped.
std::string Drawn(DrawPacer& pacer, FrameChange change, int frames) {
    std::string drawn;
    // Asks the pacer exactly once per frame. Its state moves on with each call, so a second call
    // to Drawn continues where the last one stopped.
    for (int i = 0; i < frames; ++i) drawn += pacer.ShouldDraw(change) ? 'D' : '.';
    return drawn;
}

TEST(DrawPacer, DrawsTheFirstFrameAndNeverAnUnchangedOne) {
    DrawPacer pacer;
    // The first frame is drawn even for None, as there is no earlier picture to keep.
    EXPECT_EQ(Drawn(pacer, FrameChange::None, 4), "D...");
    pacer.Wake();
    EXPECT_EQ(Drawn(pacer, FrameChange::None, 3), "...") << "input alone changes no picture";
}

TEST(DrawPacer, SlowsIdlePosesAfterAQuietSpellAndWakesAtOnceOnInput) {
    DrawPacer pacer({.awakeFrames = 4, .idleDrawEvery = 3});
    EXPECT_EQ(Drawn(pacer, FrameChange::PosesOnly, 4), "DDDD") << "just touched: every frame";
    // The four awake frames are used up, so two frames are skipped before each draw: 9 frames give
    // 3 draws.
    EXPECT_EQ(Drawn(pacer, FrameChange::PosesOnly, 9), "..D..D..D") << "still: one in three";
    pacer.Wake();
    EXPECT_EQ(Drawn(pacer, FrameChange::PosesOnly, 2), "DD");
}

TEST(DrawPacer, DrawsEveryOtherChangeAndALostPictureEvenWhenIdle) {
    DrawPacer pacer({.awakeFrames = 1, .idleDrawEvery = 3});
    // The result is dropped on purpose: 100 quiet frames against one awake frame only serve to
    // make the pacer idle.
    Drawn(pacer, FrameChange::PosesOnly, 100);
    EXPECT_TRUE(pacer.IsIdle());
    EXPECT_EQ(Drawn(pacer, FrameChange::Other, 3), "DDD") << "a panel sliding in is never slowed";
    Drawn(pacer, FrameChange::PosesOnly, 1);
    pacer.Invalidate();
    EXPECT_EQ(Drawn(pacer, FrameChange::PosesOnly, 1), "D") << "an exposed window draws at once";
    pacer.Invalidate();
    // One Invalidate pays for one draw; the next unchanged frame is skipped again.
    EXPECT_EQ(Drawn(pacer, FrameChange::None, 2), "D.") << "even an unchanged picture";
}

}  // namespace
}  // namespace ember::render
