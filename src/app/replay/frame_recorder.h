#pragma once
// Writes a run's tape to a file as the run goes, flushed often enough that a run cut short
// (a crash, a kill) still leaves a tape that plays up to its last second.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <variant>

#include "app/replay/input_tape.h"

namespace ember::replay {

class FrameRecorder {
public:
    /// Creates (or replaces) `file`; fails with a reason naming it.
    static std::variant<std::unique_ptr<FrameRecorder>, std::string> Open(const std::filesystem::path& file);

    void Start(const TapeStart& start);
    void Capture(const TapeFrame& frame);
    void Finish(std::uint64_t digest);

    [[nodiscard]] bool IsStarted() const { return isStarted_; }
    [[nodiscard]] bool IsFinished() const { return isFinished_; }

private:
    explicit FrameRecorder(std::ofstream out) : out_(std::move(out)), writer_(out_) {}

    std::ofstream out_;
    TapeWriter writer_;
    std::uint64_t frameCount_ = 0;
    bool isStarted_ = false;
    bool isFinished_ = false;
};

}  // namespace ember::replay
