#pragma once
// A recording of one run of the game: how it was started (seed, options, the data folder's
// contents) and, frame by frame, everything that reached it from outside: the frame's length,
// the pointer samples, typed text, the held stick and keys, the back button, the screen size,
// whether the app was in the background, and what the network and the ad network answered. The game is deterministic given these, so playing the
// tape back reaches the same end.
//
// The file is text, one line per frame. Floats are written as the hexadecimal bits of their
// value, so they read back exactly; raw bytes (preference keys and texts, files) as base64. A
// frame line holds only what changed since the frame before.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/pointer_event.h"
#include "platform/prefs/preferences.h"

namespace ember::replay {

inline constexpr int kTapeFormat = 1;

/// A file of the data folder as it was when the recording began.
struct TapeFile {
    std::string name;  // a plain file name inside the data folder
    std::string bytes;
};

struct TapeStart {
    std::string gameVersion;
    std::string contentDigest;  // of the content files the game read
    std::uint64_t seed = 1;
    bool offline = false;
    std::optional<double> adFillRate;
    bool debug = false;
    std::vector<prefs::Preferences::Entry> preferences;
    std::vector<TapeFile> files;
};

/// One frame's outside world, whole: the writer leaves out what did not change.
struct TapeFrame {
    float realSeconds = 0.0f;
    glm::ivec2 screenSize{720, 1280};  // pixels; a tape that never names it plays at the headless size
    std::vector<PointerInput> pointers;
    std::vector<TextInput> texts;  // keyboard text for the focused field, after the pointer samples
    glm::vec2 heldAxes{0.0f};
    glm::vec2 keyAxes{0.0f};
    bool isBackRequested = false;
    bool isNetworkReachable = true;
    bool isAdFillEnabled = true;
    bool isInBackground = false;  // the app minimised or without focus: the game paused
};

struct TapeEnd {
    std::uint64_t frameCount = 0;
    std::uint64_t digest = 0;
};

struct Tape {
    TapeStart start;
    std::vector<TapeFrame> frames;
    std::optional<TapeEnd> end;  // missing when the recording run was cut off
};

struct TapeError {
    std::string file;
    int line = 0;  // 0: the file as a whole
    std::string reason;
    [[nodiscard]] std::string Message() const;
};

/// Writes a tape as its run goes: the start at once, then a line per frame, then the end.
class TapeWriter {
public:
    explicit TapeWriter(std::ostream& out) : out_(out) {}
    void WriteStart(const TapeStart& start);
    void WriteFrame(const TapeFrame& frame);
    void WriteEnd(const TapeEnd& end);

private:
    std::ostream& out_;
    std::optional<TapeFrame> previous_;
};

std::variant<Tape, TapeError> ReadTape(std::istream& in, const std::string& fileName);

}  // namespace ember::replay
