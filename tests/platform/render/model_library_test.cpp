/*
 * Checks that ModelLibrary holds one model per name, so adding a name again swaps the model behind
 * an unchanged id and raises its revision, and that a missing name is reported once.
 */
#include "platform/render/model_library.h"

#include <gtest/gtest.h>

#include "platform/log/log.h"

namespace ember::render {
namespace {

// The model has no parts; its height is what tells two versions under one name apart.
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
    // Neither a default id nor one that was never handed out yields a model.
    EXPECT_EQ(library.Get(ModelId{}), nullptr);
    EXPECT_EQ(library.Get(ModelId{99}), nullptr);
}

TEST(ModelLibrary, AMissingNameIsLoggedOnce) {
    const ModelLibrary library;
    // The capture must exist before the first Require, which is the call that logs.
    log::LogCapture capture;
    EXPECT_FALSE(library.Require("Crate").IsValid());
    EXPECT_FALSE(library.Require("Crate").IsValid());
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0], "No model: Crate");
}

}  // namespace
}  // namespace ember::render
