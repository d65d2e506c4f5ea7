/*
 * Checks the rule that decides when a sheet's texture is made and when it is dropped. Use returns
 * true when a draw has to make the texture, and Advance ends a frame and returns the sheets to
 * drop. A frame's draws therefore come before its Advance.
 */
#include "platform/render/sheet_residency.h"

#include <gtest/gtest.h>

#include <vector>

namespace ember::render {
namespace {

TEST(SheetResidency, ASheetStaysFromItsFirstDrawUntilItHasGoneKeepFramesUndrawn) {
    SheetResidency residency(3);
    EXPECT_FALSE(residency.IsResident(2));
    EXPECT_TRUE(residency.Use(2)) << "the first draw makes the texture";
    EXPECT_FALSE(residency.Use(2)) << "a second draw in the same frame does not";
    EXPECT_TRUE(residency.IsResident(2));
    // The first Advance closes the frame of the draw itself, so with a keep of 3 three calls
    // return nothing and the fourth drops the sheet.
    for (int frame = 0; frame < 3; ++frame) EXPECT_TRUE(residency.Advance().empty()) << "frame " << frame;
    EXPECT_EQ(residency.Advance(), std::vector<std::size_t>{2}) << "after three frames undrawn";
    EXPECT_FALSE(residency.IsResident(2));
    EXPECT_TRUE(residency.Advance().empty()) << "dropped once";
    EXPECT_TRUE(residency.Use(2)) << "back after a long absence: made again";
}

// A panel opened and closed every few frames keeps its texture; each sheet counts on its own.
TEST(SheetResidency, DrawsWithinTheKeepNeverMakeTheTextureAgain) {
    SheetResidency residency(4);
    int madeCards = 0, madeIntro = 0;
    std::vector<std::size_t> dropped;
    madeIntro += residency.Use(1);
    for (int frame = 0; frame < 100; ++frame) {
        // Sheet 3 rests for three frames between draws, under the keep of 4. Sheet 1, drawn once,
        // goes in frame 4.
        if (frame % 4 == 0) madeCards += residency.Use(3);
        for (std::size_t sheet : residency.Advance()) dropped.push_back(sheet);
    }
    EXPECT_EQ(madeCards, 1);
    EXPECT_EQ(madeIntro, 1);
    EXPECT_EQ(dropped, std::vector<std::size_t>{1});
    EXPECT_TRUE(residency.IsResident(3));
    EXPECT_FALSE(residency.IsResident(0)) << "a sheet never drawn is never resident";
}

}  // namespace
}  // namespace ember::render
