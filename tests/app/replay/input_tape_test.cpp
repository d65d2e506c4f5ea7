/*
 * Checks that a tape of player input reads back exactly as it was written, and that a damaged one
 * is refused with the line and the reason. Everything runs in memory: a Tape goes through
 * TapeWriter into text, and ReadTape turns text into either a Tape or a TapeError. A frame line
 * carries its length and whatever differs from the frame before, so writer and reader both depend
 * on the order of the frames. The sample tape is built from values that a careless text format
 * would lose, and the damaged tapes are written by hand.
 */
#include "app/replay/input_tape.h"

#include <cmath>
#include <sstream>

#include <gtest/gtest.h>

namespace ember::replay {
namespace {

// One writer takes the whole tape, since it can leave out unchanged values only by knowing the
// frame before. A tape without an end gets no end line, like a recording that was cut off.
std::string Written(const Tape& tape) {
    std::ostringstream out;
    TapeWriter writer(out);
    writer.WriteStart(tape.start);
    for (const TapeFrame& frame : tape.frames) writer.WriteFrame(frame);
    if (tape.end) writer.WriteEnd(*tape.end);
    return out.str();
}

// The name passed here is the one that error messages show, as in "replay run.tape: ...".
std::variant<Tape, TapeError> Read(const std::string& text) {
    std::istringstream in(text);
    return ReadTape(in, "run.tape");
}

Tape Sample() {
    Tape tape;
    // Extremes for the start lines: the largest 64-bit seed, a fill rate with no exact binary
    // form, and the smallest 32-bit integer, spelled as a subtraction because 2147483648 does not
    // fit an int. The file bytes need their explicit length, as they begin with a zero byte that
    // would otherwise end the string.
    tape.start = {.gameVersion = "1.2.3",
                  .contentDigest = "00ff00ff00ff00ff",
                  .seed = 18446744073709551615ull,
                  .offline = true,
                  .adFillRate = 0.3,
                  .debug = false,
                  // keys and texts of any bytes: empty, a newline, a space, bytes that are no UTF-8
                  .preferences = {{"", 7}, {"first_tutorial", -2147483647 - 1}, {"a key", std::string("line\nnext \xff\x00", 11)}, {"s", std::string()}},
                  .files = {{"SaveData.dat", std::string("\x00\x01\x02\xfe", 4)}, {"settings.json", ""}}};
    TapeFrame first{.realSeconds = 1.0f / 60.0f, .screenSize = {720, 1280}, .pointers = {{PointerPhase::Press, {360.5f, 0.1f}}}, .texts = {}};
    TapeFrame second = first;
    // Floats that rounding or a short decimal form would spoil: a negative zero, a tiny value and
    // one close to the largest float.
    second.pointers = {{PointerPhase::Move, {-0.0f, 1e-30f}}, {PointerPhase::Release, {3e38f, 2.0f}}};
    // The typed text holds a space and a two-byte UTF-8 character, so it cannot stand as it is in
    // a line split at spaces.
    second.texts = {{TextPhase::Typed, "1,5 \xc3\xa9"}, {TextPhase::DeleteBack, {}}, {TextPhase::Submit, {}}};
    second.isInBackground = true;
    second.heldAxes = {0.70710678f, -1.0f};
    second.isBackRequested = true;
    second.isNetworkReachable = false;
    TapeFrame third = second;  // nothing new but the length: pointers and back were the second's only
    third.realSeconds = 0.25f;
    third.pointers.clear();
    third.texts.clear();
    third.isBackRequested = false;
    // These fields change while the background flag, the held axes and the lost network stay as
    // the second frame set them, so the reader must carry old values on beside new ones.
    third.keyAxes = {1.0f, 0.0f};
    third.isAdFillEnabled = false;
    third.screenSize = {360, 640};
    tape.frames = {first, second, third};
    // The count must equal the number of frames above, or the reader refuses the tape.
    tape.end = TapeEnd{3, 0x0123456789abcdefull};
    return tape;
}

void ExpectSameFrame(const TapeFrame& a, const TapeFrame& b, std::size_t index) {
    SCOPED_TRACE(index);
    EXPECT_EQ(a.realSeconds, b.realSeconds);
    EXPECT_EQ(a.screenSize, b.screenSize);
    // Unequal sizes end this helper before the loop can index past the shorter list; the caller
    // still goes on to the next frame.
    ASSERT_EQ(a.pointers.size(), b.pointers.size());
    for (std::size_t i = 0; i < a.pointers.size(); ++i) {
        EXPECT_EQ(a.pointers[i].phase, b.pointers[i].phase);
        // Equality takes -0.0 and 0.0 for the same, so a lost sign would show only here.
        EXPECT_EQ(std::signbit(a.pointers[i].position.x), std::signbit(b.pointers[i].position.x));
        EXPECT_EQ(a.pointers[i].position, b.pointers[i].position);
    }
    ASSERT_EQ(a.texts.size(), b.texts.size());
    for (std::size_t i = 0; i < a.texts.size(); ++i) {
        EXPECT_EQ(a.texts[i].phase, b.texts[i].phase);
        EXPECT_EQ(a.texts[i].text, b.texts[i].text);
    }
    EXPECT_EQ(a.heldAxes, b.heldAxes);
    EXPECT_EQ(a.isInBackground, b.isInBackground);
    EXPECT_EQ(a.keyAxes, b.keyAxes);
    EXPECT_EQ(a.isBackRequested, b.isBackRequested);
    EXPECT_EQ(a.isNetworkReachable, b.isNetworkReachable);
    EXPECT_EQ(a.isAdFillEnabled, b.isAdFillEnabled);
}

TEST(InputTape, EveryFieldReadsBackExactly) {
    const Tape tape = Sample();
    const auto read = Read(Written(tape));
    // The message is built only on failure, so std::get is not asked for an error that a good tape
    // does not hold.
    ASSERT_TRUE(std::holds_alternative<Tape>(read)) << std::get<TapeError>(read).Message();
    const Tape& back = std::get<Tape>(read);
    EXPECT_EQ(back.start.gameVersion, tape.start.gameVersion);
    EXPECT_EQ(back.start.contentDigest, tape.start.contentDigest);
    EXPECT_EQ(back.start.seed, tape.start.seed);
    EXPECT_EQ(back.start.offline, tape.start.offline);
    EXPECT_EQ(back.start.adFillRate, tape.start.adFillRate);
    EXPECT_EQ(back.start.preferences, tape.start.preferences);
    ASSERT_EQ(back.start.files.size(), tape.start.files.size());
    for (std::size_t i = 0; i < tape.start.files.size(); ++i) {
        EXPECT_EQ(back.start.files[i].name, tape.start.files[i].name);
        EXPECT_EQ(back.start.files[i].bytes, tape.start.files[i].bytes);
    }
    ASSERT_EQ(back.frames.size(), tape.frames.size());
    for (std::size_t i = 0; i < tape.frames.size(); ++i) ExpectSameFrame(back.frames[i], tape.frames[i], i);
    ASSERT_TRUE(back.end);
    // The frame count needs no check here, as the reader has already compared it with the frames
    // it read.
    EXPECT_EQ(back.end->digest, tape.end->digest);
}

TEST(InputTape, AFrameLineHoldsOnlyWhatChanged) {
    Tape tape = Sample();
    // A fourth frame equal to the third, which has no pointers or texts, leaves nothing but the
    // length to write.
    tape.frames.push_back(tape.frames.back());
    // Without its end the tape's last line is that of the fourth frame; the old count of 3 would
    // also no longer fit.
    tape.end.reset();
    std::istringstream lines(Written(tape));
    std::string line, last;
    while (std::getline(lines, line)) last = line;
    // The bits of 0.25f in hex: sign 0, exponent 125 - 127 = -2, fraction 0. The length is written
    // even when it repeats the one before.
    EXPECT_EQ(last, "f 3e800000");
    EXPECT_FALSE(std::get<Tape>(Read(Written(tape))).end) << "a recording cut off has no end line";
}

TEST(InputTape, ADamagedTapeNamesItsLineAndWhatIsWrong) {
    const std::string head = "emberclash-replay 1\nversion 1\ncontent 00\nframes\n";
    struct Case {
        std::string text;
        std::string message;
    };
    // Each text has one fault for the reader to stop at. The length 3c888889 is 1/60 s, a valid
    // one, so the field after it is what gets refused. In the last case the end's count of 0 is
    // right, and the frame that follows it is the fault.
    const Case kCases[] = {
        {"", "replay run.tape: not a replay of format 1"},
        {"emberclash-replay 2\n", "line 1: not a replay of format 1"},
        {"emberclash-replay 1\nversion 1\n", "line 2: the tape ends before its frames"},
        {"emberclash-replay 1\nframes\n", "line 2: the start lacks its version or content line"},
        {"emberclash-replay 1\nseed -1\n", "line 2: the seed must be a whole number"},
        {"emberclash-replay 1\nad-fill 3ff8000000000000\n", "line 2: the ad fill rate must be"},  // 1.5
        {"emberclash-replay 1\nfile ../SaveData.dat AAAA\n", "line 2: a file's name must be a plain name"},
        {"emberclash-replay 1\nfile SaveData.dat A\n", "line 2: the file's bytes are not base64"},
        {"emberclash-replay 1\npref i a2V5 12x\n", "line 2: the preference's value is not a 32-bit integer"},
        {"emberclash-replay 1\nwhat 1\n", "line 2: unknown start line \"what\""},
        {head + "f 7fc00000\n", "line 5: the frame's length is not the bits"},  // NaN
        {head + "f bf800000\n", "line 5: the frame's length is not the bits"},  // -1 s
        {head + "f 3c888889 p 00000000\n", "line 5: \"p\" lacks its values"},
        {head + "f 3c888889 q 1 2\n", "line 5: unknown frame field \"q\""},
        {head + "f 3c888889 s 0 1280\n", "line 5: the screen size must be"},
        {head + "f 3c888889 n 2\n", "line 5: \"n\" must be 0 or 1"},
        {head + "f 3c888889 t -\n", "line 5: typed text must be base64 of at least one byte"},
        {head + "f 3c888889\nend 2 00\n", "line 6: the end counts 2 frames, the tape holds 1"},
        {head + "end 0 00\nf 3c888889\n", "line 6: a line after the end"},
    };
    for (const Case& c : kCases) {
        const auto read = Read(c.text);
        ASSERT_TRUE(std::holds_alternative<TapeError>(read)) << c.text;
        const std::string message = std::get<TapeError>(read).Message();
        // Looks for a part of the message, so the wording around it may change without breaking a
        // case.
        EXPECT_NE(message.find(c.message), std::string::npos) << c.text << "\ngot: " << message;
    }
}

}  // namespace
}  // namespace ember::replay
