#pragma once
// Parses one line of a scenario script into a Command. The grammar, one command per line, words
// separated by spaces or tabs, the line trimmed first:
//
//   wait SECONDS            frames N                tap NAME (the rest of the line)
//   press X Y               move X Y                release X Y
//   drag A B                joystick H V SECONDS    network on|off          ads fill on|off
//   ads show PLACEMENT      pref KEY VALUE          state                   expect PATH OP VALUE
//   screenshot FILE.png
//   # a comment, and blank lines
//
// Numbers are decimal ("1", "-2.5", "1e3"; no "+", no "inf" or "nan"). SECONDS and N are bounded
// (kMaxScriptSeconds, kMaxScriptFrames). A pref VALUE is a 32-bit integer or a JSON string
// literal ("a \"b\""); an expect VALUE is any JSON literal, and only a number or a string may
// follow an ordering operator. A comment may also end any line: a "#" at the start of a word,
// outside a JSON string, starts it ("tap Item#3" names "Item#3").
#include <string>
#include <string_view>
#include <variant>

#include "app/script/command.h"

namespace ember::script {

struct ParseError {
    std::string file;    // empty when the script did not come from a file
    int line = 0;        // 1-based; 0 when the file itself could not be read
    std::string text;    // the offending line, trimmed
    std::string reason;  // "SECONDS must be a non-negative number (usage: wait SECONDS)"

    /// "scenarios/a.txt: line 3: wait -1: SECONDS must be ...", as a runner prints it.
    [[nodiscard]] std::string Message() const;
};

/// A blank line or a comment.
struct NoCommand {};

using LineResult = std::variant<NoCommand, Command, ParseError>;

/// `number` is stored in the command or the error as it is given.
[[nodiscard]] LineResult ParseLine(std::string_view line, int number);

}  // namespace ember::script
