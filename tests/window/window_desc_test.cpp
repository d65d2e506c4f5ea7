/*
 * Checks that IsSoftwareRenderer picks out Mesa's software renderers from the renderer string
 * alone.
 */
#include "platform/front/window.h"

#include <gtest/gtest.h>

namespace ember::front {
namespace {

TEST(Window, KnowsMesaSoftwareRenderersByName) {
    struct Case {
        const char* renderer;
        bool isSoftware;
    };
    // The Radeon name also contains "LLVM" and the Intel one "Mesa", so neither word alone may
    // decide.
    const Case kCases[] = {{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, {"softpipe", true}, {"Mesa X11 swrast", true},
                           {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
                           {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false}, {"", false}};
    for (const Case& c : kCases) EXPECT_EQ(IsSoftwareRenderer(c.renderer), c.isSoftware) << c.renderer;
}

}  // namespace
}  // namespace ember::front
