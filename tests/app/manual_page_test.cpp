// The manual page and --help come from one option table: every option --help prints is in the
// page with the same words, the page lists no other, and both carry the save tool.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_folder.h"

namespace ember::app {
namespace {

using testing::ProgramResult;
using testing::RunProgram;
using testing::TempFolder;

struct HelpRow {
    std::string option;  // "--seed N"
    std::string description;
};

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The option lines of --help: "  --seed N   meaning", the meaning on the next line when the
// option is too long for its column.
std::vector<HelpRow> HelpRows(const std::string& help) {
    std::vector<HelpRow> rows;
    std::istringstream lines(help);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("  -", 0) == 0) {
            const std::string text = Trim(line);
            const auto gap = text.find("  ");
            rows.push_back({text.substr(0, gap), gap == std::string::npos ? "" : Trim(text.substr(gap))});
        } else if (!rows.empty() && rows.back().description.empty()) {
            rows.back().description = Trim(line);
        }
    }
    return rows;
}

// The page as its reader sees the words: font changes and escapes gone.
std::string PlainText(std::string page) {
    const std::vector<std::pair<std::string, std::string>> kEscapes = {
        {"\\fB", ""}, {"\\fI", ""}, {"\\fR", ""}, {"\\-", "-"}, {"\\&", ""}, {"\\e", "\\"}};
    for (const auto& [escape, plain] : kEscapes) {
        for (auto at = page.find(escape); at != std::string::npos; at = page.find(escape, at)) {
            page.replace(at, escape.size(), plain);
            at += plain.size();
        }
    }
    return page;
}

// A section from its heading to the next one, its last line's newline kept.
std::string Section(const std::string& page, const std::string& name) {
    const auto start = page.find(".SH " + name + "\n");
    if (start == std::string::npos) return {};
    const auto end = page.find("\n.SH ", start + 1);
    return page.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start);
}

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

class ManualPage : public ::testing::Test {
protected:
    void SetUp() override {
        const ProgramResult help = RunProgram({EMBER_BINARY, "--help"});
        ASSERT_EQ(help.exitCode, 0) << help.err;
        help_ = help.out;
        const std::string file = (folder_ / "emberclash.6").string();
        const ProgramResult written = RunProgram({EMBER_BINARY, "--write-manual", file});
        ASSERT_EQ(written.exitCode, 0) << written.err;
        std::ifstream in(file, std::ios::binary);
        page_ = PlainText(std::string(std::istreambuf_iterator<char>(in), {}));
    }

    TempFolder folder_;
    std::string help_, page_;
};

TEST_F(ManualPage, ListsEveryOptionOfHelpWithTheSameWordsAndNoOther) {
    const std::vector<HelpRow> rows = HelpRows(help_);
    ASSERT_GT(rows.size(), 20u) << help_;
    const std::string options = Section(page_, "OPTIONS");
    for (const HelpRow& row : rows) {
        EXPECT_NE(options.find(".TP\n" + row.option + "\n" + row.description + "\n"), std::string::npos)
            << "the manual's OPTIONS lack: " << row.option << " / " << row.description;
    }
    EXPECT_EQ(Count(options, ".TP\n"), rows.size()) << options;
}

TEST_F(ManualPage, BothCarryTheSaveTool) {
    const std::string tool = Section(page_, "SAVE TOOL");
    for (const std::string command : {"emberclash save show FILE", "emberclash save write FILE"}) {
        EXPECT_NE(help_.find(command), std::string::npos) << command;
        EXPECT_NE(tool.find(".TP\n" + command + "\n"), std::string::npos) << command << " in\n" << tool;
    }
}

TEST_F(ManualPage, IsASectionSixPageWithTheControls) {
    EXPECT_EQ(page_.rfind(".TH EMBERCLASH 6 ", 0), 0u) << page_.substr(0, 80);
    const std::string controls = Section(page_, "CONTROLS");
    for (const std::string key : {"Drag a unit", "Tap a buy button", "Hold and drag", "Arrow keys or W, A, S, D", "F11", "F12", "Escape"}) {
        EXPECT_NE(controls.find(key), std::string::npos) << key;
    }
}

}  // namespace
}  // namespace ember::app
