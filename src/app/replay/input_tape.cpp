/*
 * Writes a run's start state and per-frame input as a text tape and reads such a tape back.
 * TapeWriter puts out a format line, the start lines, a "frames" line, one line per frame with
 * what changed since the last, and an end line. TapeReader expects the same order, carries one
 * TapeFrame from line to line to restore what was left out, and stops at the first bad line with a
 * TapeError. Floats travel as the hex of their bits, so they come back exactly; preferences' text,
 * typed text and file bytes travel as base64, so a space or newline in them cannot split a line.
 */
#include "app/replay/input_tape.h"

#include <array>
#include <cstring>
#include <charconv>
#include <istream>
#include <ostream>
#include <string_view>

#include <fmt/format.h>

namespace ember::replay {
namespace {

constexpr std::string_view kMagic = "emberclash-replay";
constexpr std::string_view kEmptyBytes = "-";  // base64 of nothing is no word at all
constexpr std::string_view kBase64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Packs three bytes at a time into 24 bits and cuts those into four 6-bit digits. "Hi" has two
// bytes, giving the group 0x486900 and the text "SGk=".
std::string EncodeBase64(std::string_view bytes) {
    if (bytes.empty()) return std::string(kEmptyBytes);
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        for (std::size_t j = 0; j < 3; ++j) {
            // The cast keeps a byte of 0x80 or more from being sign-extended, which would
            // overwrite the bytes already in the group. Missing bytes count as zero.
            group = (group << 8) | (j < count ? static_cast<unsigned char>(bytes[i + j]) : 0u);
        }
        for (std::size_t j = 0; j < 4; ++j) {
            // A group of count bytes needs count + 1 digits: one byte gives two digits and "==",
            // three bytes give four digits.
            text += j <= count ? kBase64Alphabet[(group >> (18 - 6 * j)) & 0x3F] : '=';
        }
    }
    return text;
}

// The reverse of EncodeBase64, giving nullopt for anything malformed. Empty text is refused,
// because the encoder writes "-" for no bytes.
std::optional<std::string> DecodeBase64(std::string_view text) {
    if (text == kEmptyBytes) return std::string();
    if (text.empty() || text.size() % 4 != 0) return std::nullopt;
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        std::uint32_t group = 0;
        int padding = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            const char c = text[i + j];
            const bool isLastGroup = i + 4 == text.size();
            // Padding may stand only in the last group, as its fourth character or as its third
            // and fourth together, so "SA==" passes and "S===" does not.
            if (c == '=' && isLastGroup && j >= 2 && (j == 3 || text[i + 3] == '=')) {
                ++padding;
                group <<= 6;
                continue;
            }
            const auto at = kBase64Alphabet.find(c);
            if (at == std::string_view::npos || padding > 0) return std::nullopt;
            group = (group << 6) | static_cast<std::uint32_t>(at);
        }
        // Each padding character stands for one byte fewer: "SGk=" yields two bytes and "SA=="
        // one.
        for (int j = 0; j < 3 - padding; ++j) bytes += static_cast<char>((group >> (16 - 8 * j)) & 0xFF);
    }
    return bytes;
}

// std::bit_cast by hand: the web build's library lacks it.
template <typename To, typename From>
To BitCast(From from) {
    // memcpy copies the bits without the undefined behaviour of reading one type through a pointer
    // to another, and the assertion keeps the copy in bounds.
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

std::string FloatWord(float value) { return fmt::format("{:08x}", BitCast<std::uint32_t>(value)); }

// The whole word must be the number: an empty word, trailing characters or a value too big for T
// give nullopt. For unsigned types a minus sign fails as well.
template <typename T>
std::optional<T> ParseInteger(std::string_view word, int base = 10) {
    T value{};
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, base);
    if (word.empty() || error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

std::optional<float> ParseFloatWord(std::string_view word) {
    if (word.size() != 8) return std::nullopt;
    const auto bits = ParseInteger<std::uint32_t>(word, 16);
    if (!bits) return std::nullopt;
    const float value = BitCast<float>(*bits);
    if (value != value) return std::nullopt;  // NaN: nothing the game is ever fed
    return value;
}

std::optional<bool> ParseFlag(std::string_view word) {
    if (word == "0") return false;
    if (word == "1") return true;
    return std::nullopt;
}

// At least one word: an empty line is one empty word.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    // Callers look at words[0] without asking for the size, so even an empty line must yield an
    // element.
    if (line.empty()) return {line};
    while (!line.empty()) {
        const auto space = line.find(' ');
        // The words are views into the caller's text and die with it. Two spaces in a row yield an
        // empty word between them, which the field parsers then refuse.
        words.push_back(line.substr(0, space));
        if (space == std::string_view::npos) break;
        line.remove_prefix(space + 1);
    }
    return words;
}

// A file of the tape lands in the data folder: only a plain name, never a path out of it.
bool IsPlainFileName(std::string_view name) {
    // "." and ".." hold no separator yet name folders, so they need their own tests.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos;
}

std::string PointerWord(PointerPhase phase) {
    switch (phase) {
        case PointerPhase::Press: return "p";
        case PointerPhase::Move: return "m";
        case PointerPhase::Release: return "r";
    }
    // Reached only by a value outside the enumeration; it keeps the word one that the reader
    // knows.
    return "p";
}

std::optional<PointerPhase> ParsePointerWord(std::string_view word) {
    if (word == "p") return PointerPhase::Press;
    if (word == "m") return PointerPhase::Move;
    if (word == "r") return PointerPhase::Release;
    return std::nullopt;
}

// How many values follow a frame field's letter; nullopt for a letter that is no field.
std::optional<std::size_t> FieldArity(std::string_view field) {
    // Must agree with ReadFrameField, which indexes its values without checking how many there
    // are. A letter added to one needs adding to the other.
    if (field == "b" || field == "x" || field == "e") return 0;
    if (field == "n" || field == "d" || field == "g" || field == "t") return 1;
    if (field == "s" || field == "a" || field == "k" || ParsePointerWord(field)) return 2;
    return std::nullopt;
}

// Reads the tape line by line; each Read… returns an empty string or the reason a line fails.
class TapeReader {
public:
    TapeReader(std::istream& in, std::string fileName) : in_(in), fileName_(std::move(fileName)) {}

    std::variant<Tape, TapeError> Read() {
        // The format number must match exactly, so a tape of another format is refused before any
        // of its lines are interpreted.
        if (!NextLine() || Words(line_) != std::vector<std::string_view>{kMagic, std::to_string(kTapeFormat)}) {
            return Error(fmt::format("not a replay of format {} (the first line must read \"{} {}\")", kTapeFormat, kMagic, kTapeFormat));
        }
        Tape tape;
        for (;;) {
            // Running out of lines here is an error, while running out among the frames is not: a
            // run cut short has no end line, and its tape is returned with end unset.
            if (!NextLine()) return Error("the tape ends before its frames");
            if (line_ == "frames") break;
            if (auto reason = ReadStartLine(tape.start); !reason.empty()) return Error(reason);
        }
        // Only these two start lines are required. Any other that is absent leaves the field at
        // its TapeStart default.
        if (tape.start.gameVersion.empty() || tape.start.contentDigest.empty()) return Error("the start lacks its version or content line");
        // Lives outside the loop on purpose, since each frame line states only its changes and the
        // rest must carry over from the line before.
        TapeFrame frame;
        while (NextLine()) {
            // Tested before the line is interpreted, so a second end line or even a blank one is
            // refused.
            if (tape.end) return Error("a line after the end");
            const auto words = Words(line_);
            if (words[0] == "end") {
                if (auto reason = ReadEnd(words, tape); !reason.empty()) return Error(reason);
                continue;
            }
            if (auto reason = ReadFrame(words, frame); !reason.empty()) return Error(reason);
            tape.frames.push_back(frame);
        }
        if (in_.bad()) return TapeError{fileName_, 0, "could not be read"};
        return tape;
    }

private:
    bool NextLine() {
        if (!std::getline(in_, line_)) return false;
        ++lineNumber_;
        return true;
    }

    TapeError Error(std::string reason) const { return {fileName_, lineNumber_, std::move(reason)}; }

    // Handles one line before "frames". A repeated single value replaces the earlier one, while
    // preferences and files add up in the order read.
    std::string ReadStartLine(TapeStart& start) const {
        const auto words = Words(line_);
        const std::string_view key = words[0];
        if (key == "pref") return ReadPreference(words, start);
        if (key == "file") return ReadFile(words, start);
        // The two kinds of line above have their own word counts; everything from here on is a key
        // and one value.
        if (words.size() != 2) return fmt::format("\"{}\" takes one value", key);
        const std::string_view value = words[1];
        if (key == "version") {
            start.gameVersion = value;
        } else if (key == "content") {
            start.contentDigest = value;
        } else if (key == "seed") {
            const auto seed = ParseInteger<std::uint64_t>(value);
            if (!seed) return "the seed must be a whole number";
            start.seed = *seed;
        } else if (key == "offline" || key == "debug") {
            const auto flag = ParseFlag(value);
            if (!flag) return fmt::format("\"{}\" must be 0 or 1", key);
            (key == "offline" ? start.offline : start.debug) = *flag;
        } else if (key == "ad-fill") {
            // The writer puts "-" when the run had no rate of its own, so the optional stays
            // empty.
            if (value == "-") return {};
            const auto bits = ParseInteger<std::uint64_t>(value, 16);
            const double rate = bits ? BitCast<double>(*bits) : -1.0;
            // Written as a negated range so that NaN, which fails both comparisons, is refused
            // too. 1.0 arrives as "3ff0000000000000".
            if (!bits || !(rate >= 0.0 && rate <= 1.0)) return "the ad fill rate must be the bits of a number from 0 to 1";
            start.adFillRate = rate;
        } else {
            return fmt::format("unknown start line \"{}\"", key);
        }
        return {};
    }

    // The letter picks the type kept in the preference: "i" is a decimal 32-bit integer, "s" is
    // base64 text, where "-" stands for an empty string.
    static std::string ReadPreference(const std::vector<std::string_view>& words, TapeStart& start) {
        if (words.size() != 4 || (words[1] != "i" && words[1] != "s")) return "a preference reads \"pref i|s KEY VALUE\"";
        const auto key = DecodeBase64(words[2]);
        if (!key) return "the preference's key is not base64";
        if (words[1] == "i") {
            const auto value = ParseInteger<std::int32_t>(words[3]);
            if (!value) return "the preference's value is not a 32-bit integer";
            start.preferences.emplace_back(*key, *value);
        } else {
            auto value = DecodeBase64(words[3]);
            if (!value) return "the preference's text is not base64";
            start.preferences.emplace_back(*key, std::move(*value));
        }
        return {};
    }

    static std::string ReadFile(const std::vector<std::string_view>& words, TapeStart& start) {
        // The name is one bare word and only the bytes are encoded, so a name with a space in it
        // gives four words and is refused here.
        if (words.size() != 3) return "a file reads \"file NAME BYTES\"";
        if (!IsPlainFileName(words[1])) return "a file's name must be a plain name inside the data folder";
        auto bytes = DecodeBase64(words[2]);
        if (!bytes) return "the file's bytes are not base64";
        start.files.push_back({std::string(words[1]), std::move(*bytes)});
        return {};
    }

    static std::string ReadEnd(const std::vector<std::string_view>& words, Tape& tape) {
        if (words.size() != 3) return "the end reads \"end FRAMES DIGEST\"";
        const auto count = ParseInteger<std::uint64_t>(words[1]);
        const auto digest = ParseInteger<std::uint64_t>(words[2], 16);
        if (!count || !digest) return "the end's frame count or digest is not a number";
        // Catches a tape that lost or gained lines in the middle: "end 3" after two frame lines is
        // an error. That is why the end may only be read once the frames are in.
        if (*count != tape.frames.size()) return fmt::format("the end counts {} frames, the tape holds {}", *count, tape.frames.size());
        tape.end = TapeEnd{*count, *digest};
        return {};
    }

    // The frame starts from the one before: pointers and back belong to one frame only.
    static std::string ReadFrame(const std::vector<std::string_view>& words, TapeFrame& frame) {
        if (words.size() < 2 || words[0] != "f") return "a frame reads \"f SECONDS …\"";
        const auto seconds = ParseFloatWord(words[1]);
        if (!seconds || *seconds < 0.0f) return "the frame's length is not the bits of a number of seconds";
        // Everything not reset here keeps the last frame's value until a field changes it,
        // matching what WriteFrame leaves out.
        frame.realSeconds = *seconds;
        frame.pointers.clear();
        frame.texts.clear();
        frame.isBackRequested = false;
        for (std::size_t i = 2; i < words.size();) {
            const std::string_view field = words[i];
            const auto arity = FieldArity(field);
            if (!arity) return fmt::format("unknown frame field \"{}\"", field);
            // The last value sits at i + arity, which must be a valid index. In "f 3c888889 s 800"
            // the field is at 2 of 4 words, and 2 + 2 reaches past the end.
            if (*arity > 0 && i + *arity >= words.size()) return fmt::format("\"{}\" lacks its values", field);
            if (auto reason = ReadFrameField(field, {words.begin() + static_cast<std::ptrdiff_t>(i + 1),
                                                     words.begin() + static_cast<std::ptrdiff_t>(i + 1 + *arity)},
                                             frame);
                !reason.empty()) {
                return reason;
            }
            i += 1 + *arity;
        }
        return {};
    }

    // Applies one field whose letter and value count ReadFrame has already checked. Pointer and
    // text fields append, so their order on the line is the order of the events; the others
    // overwrite.
    static std::string ReadFrameField(std::string_view field, const std::vector<std::string_view>& values, TapeFrame& frame) {
        if (field == "b") {
            frame.isBackRequested = true;
        } else if (field == "x" || field == "e") {
            frame.texts.push_back({field == "x" ? TextPhase::DeleteBack : TextPhase::Submit, {}});
        } else if (field == "t") {
            auto typed = DecodeBase64(values[0]);
            // DecodeBase64 turns "-" into an empty string, so the emptiness test is needed besides
            // the decoding one.
            if (!typed || typed->empty()) return "typed text must be base64 of at least one byte";
            frame.texts.push_back({TextPhase::Typed, std::move(*typed)});
        } else if (field == "n" || field == "d" || field == "g") {
            const auto flag = ParseFlag(values[0]);
            if (!flag) return fmt::format("\"{}\" must be 0 or 1", field);
            (field == "n" ? frame.isNetworkReachable : field == "d" ? frame.isAdFillEnabled : frame.isInBackground) = *flag;
        } else if (field == "s") {
            const auto width = ParseInteger<int>(values[0]);
            const auto height = ParseInteger<int>(values[1]);
            if (!width || !height || *width <= 0 || *height <= 0) return "the screen size must be two positive whole numbers";
            frame.screenSize = {*width, *height};
        } else {
            // What remains is "a", "k" or a pointer letter, each followed by two floats.
            const auto x = ParseFloatWord(values[0]);
            const auto y = ParseFloatWord(values[1]);
            if (!x || !y) return fmt::format("\"{}\" takes two numbers as bits", field);
            if (field == "a" || field == "k") {
                (field == "a" ? frame.heldAxes : frame.keyAxes) = {*x, *y};
            } else {
                // The dereference holds because FieldArity lets through no other letter that could
                // reach this branch.
                frame.pointers.push_back({*ParsePointerWord(field), {*x, *y}});
            }
        }
        return {};
    }

    // Borrowed, so the stream must outlive the reader; ReadTape uses the reader within a single
    // statement.
    std::istream& in_;
    std::string fileName_;
    // Overwritten by each NextLine, which ends the life of all words taken from the line before.
    std::string line_;
    // The number of the line last read, counting from 1. It is still 0 when the file is empty, and
    // the message then names no line.
    int lineNumber_ = 0;
};

}  // namespace

std::string TapeError::Message() const {
    if (line == 0) return fmt::format("replay {}: {}", file, reason);
    return fmt::format("replay {}, line {}: {}", file, line, reason);
}

// Must come before any frame, and its lines must use the keys ReadStartLine knows, as the reader
// refuses an unknown one. Flags come out as 0 or 1, the default for bool on a stream.
void TapeWriter::WriteStart(const TapeStart& start) {
    out_ << kMagic << ' ' << kTapeFormat << '\n';
    out_ << "version " << start.gameVersion << '\n' << "content " << start.contentDigest << '\n';
    out_ << "seed " << start.seed << '\n' << "offline " << start.offline << '\n' << "debug " << start.debug << '\n';
    // Sixteen hex digits of the double's bits, so the rate is not rounded on its way through text.
    out_ << "ad-fill " << (start.adFillRate ? fmt::format("{:016x}", BitCast<std::uint64_t>(*start.adFillRate)) : "-") << '\n';
    for (const auto& [key, value] : start.preferences) {
        if (const auto* number = std::get_if<std::int32_t>(&value)) {
            out_ << "pref i " << EncodeBase64(key) << ' ' << *number << '\n';
        } else {
            out_ << "pref s " << EncodeBase64(key) << ' ' << EncodeBase64(std::get<std::string>(value)) << '\n';
        }
    }
    for (const TapeFile& file : start.files) out_ << "file " << file.name << ' ' << EncodeBase64(file.bytes) << '\n';
    out_ << "frames\n";
}

void TapeWriter::WriteFrame(const TapeFrame& frame) {
    const TapeFrame& before = previous_ ? *previous_ : TapeFrame{};
    // The first frame states every lasting field, so reading it does not depend on the defaults of
    // TapeFrame. Later frames compare with the one before and leave out what is the same.
    const bool isFirst = !previous_;
    std::string line = "f " + FloatWord(frame.realSeconds);
    if (isFirst || frame.screenSize != before.screenSize) line += fmt::format(" s {} {}", frame.screenSize.x, frame.screenSize.y);
    if (isFirst || frame.heldAxes != before.heldAxes) line += " a " + FloatWord(frame.heldAxes.x) + ' ' + FloatWord(frame.heldAxes.y);
    if (isFirst || frame.keyAxes != before.keyAxes) line += " k " + FloatWord(frame.keyAxes.x) + ' ' + FloatWord(frame.keyAxes.y);
    if (isFirst || frame.isNetworkReachable != before.isNetworkReachable) line += fmt::format(" n {:d}", frame.isNetworkReachable);
    if (isFirst || frame.isAdFillEnabled != before.isAdFillEnabled) line += fmt::format(" d {:d}", frame.isAdFillEnabled);
    if (isFirst || frame.isInBackground != before.isInBackground) line += fmt::format(" g {:d}", frame.isInBackground);
    if (frame.isBackRequested) line += " b";
    // Pointers, texts and back are events of this frame alone, so they are written whenever
    // present and never compared with the last frame.
    for (const PointerInput& pointer : frame.pointers) {
        line += ' ' + PointerWord(pointer.phase) + ' ' + FloatWord(pointer.position.x) + ' ' + FloatWord(pointer.position.y);
    }
    for (const TextInput& text : frame.texts) {
        switch (text.phase) {
            case TextPhase::Typed:
                // An empty typed text is dropped, as the reader would refuse the line for it.
                if (!text.text.empty()) line += " t " + EncodeBase64(text.text);
                break;
            case TextPhase::DeleteBack: line += " x"; break;
            case TextPhase::Submit: line += " e"; break;
        }
    }
    out_ << line << '\n';
    // Kept last, after all comparisons, so the next frame is measured against this one.
    previous_ = frame;
}

void TapeWriter::WriteEnd(const TapeEnd& end) {
    // The count is decimal and the digest hex, the bases ReadEnd parses them in.
    out_ << fmt::format("end {} {:016x}\n", end.frameCount, end.digest);
    out_.flush();
}

std::variant<Tape, TapeError> ReadTape(std::istream& in, const std::string& fileName) {
    return TapeReader(in, fileName).Read();
}

}  // namespace ember::replay
