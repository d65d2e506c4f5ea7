/*
 * Checks how a model library ties names to ids: a name keeps its id when its model is replaced,
 * and the revision grows so that holders of the id can tell. Models come ready made through Add or
 * as a builder through AddDeferred, which runs at the first Get.
 */
#include "platform/render/model_library.h"

#include <gtest/gtest.h>

#include "platform/log/log.h"

namespace ember::render {
namespace {

Model NamedBox(const char* name, float size) {
    Model model;
    model.name = name;
    model.height = size;
    return model;
}

TEST(ModelLibrary, ReplacingAModelKeepsItsIdAndBumpsItsRevision) {
    ModelLibrary library;
    const ModelId first = library.Add(NamedBox("Crate", 1.0f));
    const std::uint32_t revision = library.Revision(first);
    EXPECT_EQ(library.Add(NamedBox("Crate", 2.0f)), first);
    EXPECT_GT(library.Revision(first), revision);
    EXPECT_EQ(library.Get(first)->height, 2.0f);
    // Neither a default id nor one that was not handed out leads to a model; both give null.
    EXPECT_EQ(library.Get(ModelId{}), nullptr);
    EXPECT_EQ(library.Get(ModelId{99}), nullptr);
}

// A deferred model is built once, on the first Get, and a replacement of either kind takes its id.
TEST(ModelLibrary, ADeferredModelIsBuiltOnceWhenFirstAskedFor) {
    ModelLibrary library;
    int builds = 0;
    // The builder counts its runs through a reference, so builds must outlive the library's use of
    // it.
    const ModelId crate = library.AddDeferred("Crate", [&builds] {
        ++builds;
        return NamedBox("Crate", 3.0f);
    });
    EXPECT_EQ(library.Find("Crate"), crate);
    EXPECT_EQ(builds, 0) << "finding a model by name does not build it";
    ASSERT_NE(library.Get(crate), nullptr);
    EXPECT_EQ(library.Get(crate)->height, 3.0f);
    EXPECT_EQ(builds, 1);

    // Replacing works across both kinds: deferred by deferred, then deferred by ready made. The
    // first builder must not run again, so builds stays at 1 to the end.
    const std::uint32_t revision = library.Revision(crate);
    EXPECT_EQ(library.AddDeferred("Crate", [] { return NamedBox("Crate", 4.0f); }), crate);
    EXPECT_GT(library.Revision(crate), revision);
    EXPECT_EQ(library.Get(crate)->height, 4.0f) << "the replacing builder runs";
    EXPECT_EQ(library.Add(NamedBox("Crate", 5.0f)), crate);
    EXPECT_EQ(library.Get(crate)->height, 5.0f);
    EXPECT_EQ(builds, 1);
}

TEST(ModelLibrary, AMissingNameIsLoggedOnce) {
    const ModelLibrary library;
    // Opened before the first Require, so that a line from either call would be counted.
    log::LogCapture capture;
    EXPECT_FALSE(library.Require("Crate").IsValid());
    EXPECT_FALSE(library.Require("Crate").IsValid());
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0], "No model: Crate");
}

}  // namespace
}  // namespace ember::render
