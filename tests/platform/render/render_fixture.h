#pragma once
// The glyph atlas from the system's DejaVu fonts, loaded once for all the text and UI tests.
#include <gtest/gtest.h>

#include "platform/render/glyph_atlas.h"
#include "support/fixture_setup.h"

namespace ember::render {

inline GlyphAtlas& TestGlyphs() {
    static GlyphAtlas atlas = [] {
        auto loaded = GlyphAtlas::Load();
        if (auto* error = std::get_if<FontError>(&loaded)) testing::FailSetup(error->Message());
        return std::move(std::get<GlyphAtlas>(loaded));
    }();
    return atlas;
}

}  // namespace ember::render
