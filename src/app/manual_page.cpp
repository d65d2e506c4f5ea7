/*
 * Builds the manual page as one roff string and writes it to a file. ManualPage() joins fixed text
 * with sections generated from the controls, the option table and the save tool's usage text.
 * Generated entries pass through Item(), which escapes them with Roff(), while the fixed blocks
 * are appended raw and carry their own escapes. Each piece ends with a newline, so that the next
 * macro starts at the beginning of a line, where roff looks for it.
 */
#include "app/manual_page.h"

#include <algorithm>
#include <fstream>
#include <string_view>

#include <fmt/format.h>

#include "app/options.h"
#include "app/save_tool.h"

namespace ember::app {
namespace {

// Both fields are plain text: Item() escapes them, so roff escapes written here would show up
// literally on the page.
struct Control {
    std::string_view gesture, effect;
};

// The controls as the README's "How to play" gives them.
constexpr Control kControls[] = {
    {"Tap a buy button", "buys a level-1 dragon or monster onto a free cell of the board."},
    {"Drag a unit onto an equal one", "merges the two into one unit of the next level (up to 15); onto another unit it swaps "
                                      "the two, onto an empty cell it moves there."},
    {"Tap the fight button", "takes the whole board into the arena."},
    {"Hold and drag", "in the arena steers the army with the on-screen stick (touch or mouse)."},
    {"Arrow keys or W, A, S, D", "steer the army from the keyboard."},
    {"F11", "toggles full screen."},
    {"F12", "writes a screenshot into the data folder's screenshots/."},
    {"Escape", "(a phone's back button) closes the topmost panel."},
};

// Text for a roff line: backslashes and minus signs escaped, a leading dot or quote kept literal.
std::string Roff(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '\\') out += "\\e";
        else if (c == '-') out += "\\-";
        else out += c;
    }
    // roff reads a dot or quote in the first column as the start of a request. The zero-width \&
    // in front prevents that, so .x becomes \&.x and prints as .x.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

// A tagged paragraph: the tag in bold (its value, after a space, in italics), then the text.
std::string Item(std::string_view tag, std::string_view value, std::string_view text) {
    std::string line = fmt::format(".TP\n\\fB{}\\fR", Roff(tag));
    // Leading spaces of the value are dropped and one is put back outside the italics. A value
    // that is not empty must therefore hold something other than spaces, or substr would throw.
    if (!value.empty()) line += fmt::format(" \\fI{}\\fR", Roff(value.substr(value.find_first_not_of(' '))));
    return line + fmt::format("\n{}\n", Roff(text));
}

std::string OptionsSection() {
    std::string section = ".SH OPTIONS\n";
    // Rows keep the table's order; a row with an empty value gets its names in bold and no italic
    // part.
    for (const OptionRow& row : OptionTable()) section += Item(row.names, row.value, row.description);
    return section;
}

// The save tool's usage lines ("  emberclash save show FILE   prints ..."): command, then meaning.
std::string SaveToolSection() {
    std::string section = ".SH SAVE TOOL\n";
    std::string_view usage = SaveToolUsage();
    while (!usage.empty()) {
        // The last line may lack a newline: end is then the size of the rest, and the min below
        // keeps remove_prefix within the text, which ends the loop.
        const std::size_t end = std::min(usage.find('\n'), usage.size());
        std::string_view line = usage.substr(0, end);
        usage.remove_prefix(std::min(end + 1, usage.size()));
        line.remove_prefix(line.find_first_not_of(' '));
        // The first double space divides command from meaning, so a command may hold single spaces
        // only, and each usage line needs both parts. In the example above, the stripped line has
        // its gap at 25, after FILE, and its meaning at 28.
        const std::size_t gap = line.find("  ");
        const std::string_view meaning = line.substr(line.find_first_not_of(' ', gap));
        section += Item(line.substr(0, gap), "", meaning);
    }
    return section;
}

std::string ControlsSection() {
    std::string section = ".SH CONTROLS\n";
    for (const Control& control : kControls) section += Item(control.gesture, "", control.effect);
    return section;
}

// Appended without Roff(), so minus signs are escaped by hand here and in kTail, and no text line
// may begin with a dot or a quote.
constexpr std::string_view kDescription = R"(.SH DESCRIPTION
A single\-player merge\-and\-battle game. Buy level\-1 dragons and monsters, merge two equal units
on the 16\-cell board into one of the next level, then lead the whole army into an arena where
bot armies wander inside a closing circle. A level is won when no bot army is left; the coins of
every fight buy more units, and a reward wheel multiplies a battle's earnings.
.PP
Progress is saved as the game goes, in the data folder (see FILES); a damaged save or preferences
file is set aside, never overwritten, and the game starts on its defaults.
)";

constexpr std::string_view kTail = R"(.SH FILES
.TP
.I $XDG_DATA_HOME/emberclash/
the data folder (\fI~/.local/share/emberclash/\fR when XDG_DATA_HOME is unset):
\fISaveData.dat\fR (the progress), \fIprefs.sqlite3\fR (settings and flags), \fIsettings.json\fR
(the ad network's and the connectivity probe's settings), \fIemberclash.log\fR and
\fIscreenshots/\fR.
.TP
.I content/
the game's content files (units.json, levels.json), beside the program in a build tree or, when
installed, in the shared data folder the installation gives it.
.SH ENVIRONMENT
.TP
.B XDG_DATA_HOME
where the data folder lies, unless \fB\-\-data\-dir\fR names another.
.SH EXIT STATUS
0 when the game ends normally or a script, replay or soak run holds; 1 when a script's check fails,
a replay ends elsewhere than its recording or a soak run breaks a rule; 2 for a bad command line,
bad content or settings files, a damaged tape, or a data folder another game is using.
)";

}  // namespace

std::string ManualPage() {
    std::string page = fmt::format(".TH EMBERCLASH 6 \"\" \"emberclash {}\" \"Games\"\n", EMBER_VERSION);
    page += fmt::format(".SH NAME\nemberclash \\- {}\n", Roff(EMBER_SUMMARY));
    page += ".SH SYNOPSIS\n.B emberclash\n[\\fIOPTIONS\\fR]\n.br\n.B emberclash save\n\\fBshow\\fR|\\fBwrite\\fR \\fIFILE\\fR\n";
    page += kDescription;
    page += ControlsSection();
    page += OptionsSection();
    page += SaveToolSection();
    page += kTail;
    return page;
}

// An existing file is replaced. The stream is closed before it is tested, so that a failure while
// flushing the last bytes is reported along with a failed open or write.
std::string WriteManualPage(const std::string& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << ManualPage();
    out.close();
    return out ? std::string() : fmt::format("cannot write the manual page to {}", file);
}

}  // namespace ember::app
