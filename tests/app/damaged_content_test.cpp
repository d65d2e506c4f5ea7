// The program on a damaged copy of its content: whatever the fault, it stops with status 2 and
// one line naming the file and the field, and saves nothing. (Every fault
// the loader knows is tabled in tests/content/unit_templates_test.cpp; these are one of each
// kind, through the real program and its --content-dir.)
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/run_binary.h"
#include "support/temp_folder.h"

namespace ember::app {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

TEST(DamagedContent, EachFaultStopsTheProgramWithStatusTwoNamingFileAndField) {
    using Edit = std::function<void(const fs::path& units)>;
    const auto editJson = [](std::function<void(json&)> change) -> Edit {
        return [change](const fs::path& units) {
            json file = json::parse(std::ifstream(units));
            change(file);
            std::ofstream(units, std::ios::trunc) << file.dump(1);
        };
    };
    const auto writeText = [](std::string text) -> Edit {
        return [text](const fs::path& units) { std::ofstream(units, std::ios::trunc) << text; };
    };
    struct Case {
        const char* what;
        Edit edit;
        std::string message;  // the line the program prints
    };
    const Case kCases[] = {
        {"no file", [](const fs::path& units) { fs::remove(units); }, "units.json: file missing"},
        {"not JSON", writeText("{\"units\": ["), "units.json: not JSON (line 1, column 12)"},
        {"no unit list", editJson([](json& file) { file.erase("units"); }), "units.json: units: missing"},
        {"a missing field", editJson([](json& file) { file["units"][3].erase("damage"); }), "units.json: units[3].damage: missing"},
        {"a wrong type", editJson([](json& file) { file["units"][0]["health"] = "100"; }),
         "units.json: units[0].health: expected an integer"},
        {"a nested value out of range", editJson([](json& file) { file["units"][2]["look"]["scale"] = 40; }),
         "units.json: units[2].look.scale: out of range"},
        {"a missing unit", editJson([](json& file) { file["units"].erase(file["units"].size() - 1); }),
         "units.json: units: no template for"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        testing::TempFolder folder;
        const fs::path content = folder / "content";
        fs::copy(EMBER_CONTENT_DIR, content, fs::copy_options::recursive);
        c.edit(content / "units.json");
        std::ofstream(folder / "play.txt") << "frames 1\n";

        const auto run = testing::RunProgram("--headless --data-dir " + Quoted(folder / "data") + " --content-dir " +
                                             Quoted(content) + " --script " + Quoted(folder / "play.txt"));

        EXPECT_EQ(run.exitCode, 2) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(folder / "data" / "SaveData.dat"));
    }
}

}  // namespace
}  // namespace ember::app
