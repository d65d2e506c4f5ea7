/*
 * Streams a run's input to a tape file as it is played. Open creates the file, Start writes the
 * opening block, Capture adds frames and Finish writes the end line; calls outside that order are
 * ignored.
 */
#include "app/replay/frame_recorder.h"

#include <fmt/format.h>

namespace ember::replay {
namespace {

constexpr std::uint64_t kFramesPerFlush = 30;  // half a second of play at most lost to a crash

}  // namespace

std::variant<std::unique_ptr<FrameRecorder>, std::string> FrameRecorder::Open(const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return fmt::format("--record {}: the file cannot be written", file.string());
    return std::unique_ptr<FrameRecorder>(new FrameRecorder(std::move(out)));
}

void FrameRecorder::Start(const TapeStart& start) {
    writer_.WriteStart(start);
    out_.flush();
    isStarted_ = true;
}

void FrameRecorder::Capture(const TapeFrame& frame) {
    if (!isStarted_ || isFinished_) return;
    writer_.WriteFrame(frame);
    // Flushes at frames 30, 60 and so on. The count must match the frames written, because the
    // reader compares it with the end line.
    if (++frameCount_ % kFramesPerFlush == 0) out_.flush();
}

void FrameRecorder::Finish(std::uint64_t digest) {
    if (!isStarted_ || isFinished_) return;
    writer_.WriteEnd({frameCount_, digest});
    isFinished_ = true;
}

}  // namespace ember::replay
