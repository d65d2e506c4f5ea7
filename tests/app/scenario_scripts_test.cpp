// Runs every script of tests/scenarios through the headless game and expects it to hold. Beside
// NAME.txt, NAME.save.json (optional) is written as the save file before the game starts, and
// NAME.after.json (optional) lists fields that the save file must hold afterwards.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/run_binary.h"
#include "support/test_world.h"

namespace ember::app {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

std::vector<fs::path> Scripts() {
    std::vector<fs::path> scripts;
    for (const auto& entry : fs::directory_iterator(fs::path(EMBER_TESTS_DIR) / "scenarios")) {
        // window_*.txt take screenshots: the window tests run them in a real window.
        const bool needsWindow = entry.path().filename().string().starts_with("window_");
        if (entry.path().extension() == ".txt" && !needsWindow) scripts.push_back(entry.path());
    }
    std::sort(scripts.begin(), scripts.end());
    return scripts;
}

fs::path Beside(const fs::path& script, const char* suffix) {
    return script.parent_path() / (script.stem().string() + suffix);
}

TEST(ScenarioScripts, EveryScriptHoldsAndLeavesTheSaveFileItExpects) {
    const std::vector<fs::path> scripts = Scripts();
    ASSERT_FALSE(scripts.empty());
    for (const fs::path& script : scripts) {
        SCOPED_TRACE(script.filename().string());
        testing::TempFolder folder;
        const fs::path data = folder.Path() / "data";
        const fs::path saveFile = data / "SaveData.dat";
        fs::create_directories(data);
        if (const fs::path save = Beside(script, ".save.json"); fs::exists(save)) {
            const auto written = testing::RunProgram("save write " + Quoted(saveFile), ReadText(save));
            ASSERT_EQ(written.exitCode, 0) << written.err;
        }

        const auto run = testing::RunProgram("--headless --seed 3 --data-dir " + Quoted(data) + " --script " +
                                             Quoted(script));
        EXPECT_EQ(run.exitCode, 0) << run.err;

        if (const fs::path after = Beside(script, ".after.json"); fs::exists(after)) {
            const auto shown = testing::RunProgram("save show " + Quoted(saveFile));
            ASSERT_EQ(shown.exitCode, 0) << shown.err;
            const nlohmann::json saved = nlohmann::json::parse(shown.out);
            const nlohmann::json expected = nlohmann::json::parse(ReadText(after));
            for (const auto& [key, value] : expected.items()) {
                EXPECT_EQ(saved.value(key, nlohmann::json()), value) << key;
            }
        }
    }
}

}  // namespace
}  // namespace ember::app
