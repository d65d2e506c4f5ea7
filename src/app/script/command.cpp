/*
 * Turns commands back into text for messages: the script spelling of a kind, and a numbered line
 * with its control bytes escaped.
 */
#include "app/script/command.h"

#include <fmt/format.h>

namespace ember::script {

std::string_view KindName(Kind kind) {
    switch (kind) {
        case Kind::Wait: return "wait";
        case Kind::Frames: return "frames";
        case Kind::Tap: return "tap";
        case Kind::Press: return "press";
        case Kind::Move: return "move";
        case Kind::Release: return "release";
        case Kind::Drag: return "drag";
        case Kind::Joystick: return "joystick";
        case Kind::Steer: return "steer";
        case Kind::Network: return "network";
        case Kind::AdsFill: return "ads fill";
        case Kind::Background: return "background";
        case Kind::Back: return "back";
        case Kind::Type: return "type";
        case Kind::AdsShow: return "ads show";
        case Kind::Pref: return "pref";
        case Kind::State: return "state";
        case Kind::Expect: return "expect";
        case Kind::Screenshot: return "screenshot";
    }
    // Reached only by a value outside the enumerators; with no default, compilers can warn when a
    // new kind lacks a case.
    return "?";
}

std::string AtLine(const Command& command, std::string_view detail) {
    // Only the script's text is escaped here; the detail goes in as given.
    return fmt::format("line {}: {}: {}", command.line, Printable(command.text), detail);
}

std::string Printable(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        // As a signed char, UTF-8 bytes from 0x80 up would be negative, pass the test below and be
        // escaped.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            // A tab becomes the four characters \x09, while a backslash already in the text is not
            // doubled.
            shown += fmt::format("\\x{:02x}", byte);
        } else {
            shown += c;
        }
    }
    return shown;
}

}  // namespace ember::script
