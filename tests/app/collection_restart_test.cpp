// The collection's progress lives in the preferences store, so it outlasts the game: a card found
// in one run is found in the next (no popup for it again), and a new-card marker stays up until its
// tab has been seen, however many runs that takes.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/run_binary.h"
#include "support/temp_folder.h"

namespace ember::app {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTwoDragons = R"({"level": 1, "levelLoop": 1, "globalCurrentLevel": 1, "money": 600,
 "allEntity": [{"entityName": "DragonLVL2", "indexInMerge": 1}, {"entityName": "DragonLVL2", "indexInMerge": 2}]})";

// Merges the first level-3 dragon and takes its card; the markers are up.
constexpr const char* kFindACard = R"(pref first_tutorial 1
pref DragonLVL2 1
frames 1
drag 1 2
wait 1
expect cardInfo.name == "DragonLVL3"
tap cardInfoButton
expect collection.knob == true
)";

// After a restart: no popup for the card found before, the marker still up; the dragons tab is seen.
constexpr const char* kSeeTheCard = R"(frames 2
expect board.1 == "DragonLVL3"
expect cardInfo.visible == false
expect collection.knob == true
tap collectionBtn
expect collection.dragonsKnob == false
expect collection.knob == false
tap closeBtn
)";

// And after another one the marker stays down.
constexpr const char* kMarkerStaysDown = R"(frames 2
expect collection.knob == false
expect cardInfo.visible == false
)";

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

TEST(CollectionAcrossRestarts, FoundCardsAndTheirMarkersAreKept) {
    testing::TempFolder folder;
    const fs::path data = folder.Path() / "data";
    fs::create_directories(data);
    const auto written = testing::RunProgram("save write " + Quoted(data / "SaveData.dat"), kTwoDragons);
    ASSERT_EQ(written.exitCode, 0) << written.err;
    int run = 0;
    for (const char* script : {kFindACard, kSeeTheCard, kMarkerStaysDown}) {
        SCOPED_TRACE("run " + std::to_string(++run));
        const fs::path file = folder.Path() / ("run" + std::to_string(run) + ".txt");
        std::ofstream(file) << script;
        const auto played = testing::RunProgram("--headless --seed 3 --data-dir " + Quoted(data) + " --script " + Quoted(file));
        ASSERT_EQ(played.exitCode, 0) << played.err;
    }
}

}  // namespace
}  // namespace ember::app
