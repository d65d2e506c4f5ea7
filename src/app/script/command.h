#pragma once
// One line of a scenario script, parsed: which command it is, where it stands, and its arguments
// already checked and typed. Carrying out a command is the runner's business, not this file's;
// a runner that lacks some part of the game refuses the commands of that kind by `kind`.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

#include "platform/debug/assert.h"
#include "app/script/expectation.h"

namespace ember::script {

enum class Kind {
    Wait,
    Frames,
    Tap,
    Press,
    Move,
    Release,
    Drag,
    Joystick,
    Steer,
    Network,
    AdsFill,
    AdsShow,
    Pref,
    State,
    Expect,
    Screenshot,
    Background,
    Type,
    Back,
};

/// The command as written in a script: "wait", "ads fill", ...
[[nodiscard]] std::string_view KindName(Kind kind);

inline constexpr int kBoardCells = 16;  // the merge board's cells, numbered 1..16 in scripts
// The longest wait a script may ask for: an hour, far beyond any scenario, and a typo such as
// "wait 1e9" is refused instead of running for ever.
inline constexpr double kMaxScriptSeconds = 3600.0;     // s, for wait and joystick
inline constexpr int kMaxScriptFrames = 3600 * 60;     // the same hour in frames of 1/60 s

struct Wait {
    double seconds = 0;  // unscaled (real) seconds, 0..kMaxScriptSeconds
    bool operator==(const Wait&) const = default;
};
struct Frames {
    int count = 0;  // 0..kMaxScriptFrames
    bool operator==(const Frames&) const = default;
};
struct Tap {
    std::string objectName;  // the UI element's object name, or a board cell's; not empty, may hold spaces
    bool operator==(const Tap&) const = default;
};
/// press, move and release.
struct Pointer {
    float x = 0;  // screen pixels, finite; not checked against the screen size
    float y = 0;
    bool operator==(const Pointer&) const = default;
};
struct Drag {
    int fromCell = 1;  // 1..kBoardCells; the same cell twice is allowed
    int toCell = 1;
    bool operator==(const Drag&) const = default;
};
struct Joystick {
    float horizontal = 0;  // [-1, 1]
    float vertical = 0;    // [-1, 1]
    double seconds = 0;    // how long the stick is held, unscaled, 0..kMaxScriptSeconds
    bool operator==(const Joystick&) const = default;
};
/// steer BOT SECONDS: the stick held from the player's zone towards a bot zone of the level.
struct Steer {
    int bot = 0;          // index in the level's list of bot zones, 0..kMaxScriptBot
    double seconds = 0;   // at most this long, unscaled, 0..kMaxScriptSeconds
    bool operator==(const Steer&) const = default;
};
inline constexpr int kMaxScriptBot = 99;
/// network on|off, ads fill on|off.
struct Switch {
    bool isOn = false;
    bool operator==(const Switch&) const = default;
};
/// ads show PLACEMENT: an advertisement requested as the screen of that placement would.
struct AdShow {
    std::string placement;  // one word
    bool operator==(const AdShow&) const = default;
};
using PrefValue = std::variant<std::int32_t, std::string>;
struct Pref {
    std::string key;  // not empty, no whitespace
    PrefValue value;  // the string already unescaped
    bool operator==(const Pref&) const = default;
};
struct Screenshot {
    std::filesystem::path
        file;  // ends in .png; a relative path stays relative (to the working dir)
    bool operator==(const Screenshot&) const = default;
};

/// type NAME TEXT: TEXT (the rest of the line, may be empty) typed into the input field NAME.
struct Type {
    std::string fieldName;  // one word
    std::string text;       // replaces what the field held
    bool operator==(const Type&) const = default;
};

/// `state` and `back` have no arguments: std::monostate. `background on|off` takes a Switch.
using Arguments = std::variant<std::monostate, Wait, Frames, Tap, Pointer, Drag, Joystick, Steer, Switch,
                               AdShow, Pref, Expectation, Screenshot, Type>;

struct Command {
    Kind kind = Kind::State;
    int line = 0;      // 1-based line number in the script
    std::string text;  // the line as written, trimmed, without a trailing comment
    Arguments arguments;

    /// The arguments as the type that `kind` implies (Pointer for Press, Switch for Network, ...).
    template <typename T>
    [[nodiscard]] const T& As() const {
        EMBER_ASSERT(std::holds_alternative<T>(arguments));  // asking the wrong type is our bug
        return std::get<T>(arguments);
    }
};

/// What a runner prints about a command: "line 7: expect board.1 == \"DragonLVL2\": got null".
/// The line's text is shown with Printable.
[[nodiscard]] std::string AtLine(const Command& command, std::string_view detail);

/// `text` with every byte that a terminal would not show (control bytes, DEL) written as \xNN,
/// so that a message shows all of a line, a NUL byte included.
[[nodiscard]] std::string Printable(std::string_view text);

}  // namespace ember::script
