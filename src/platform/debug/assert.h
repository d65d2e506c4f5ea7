#pragma once
// EMBER_ASSERT: for invariants only our own code can break (a stale id, a tree edited mid-walk),
// never for what a file or a player can produce. On in every build of ours (CMakeLists.txt
// defines EMBER_ASSERTS); only a build with NDEBUG and without EMBER_ASSERTS drops them.
#include <cstdio>
#include <cstdlib>

#if defined(NDEBUG) && !defined(EMBER_ASSERTS)
#define EMBER_ASSERT(condition) ((void)0)
#else
#define EMBER_ASSERT(condition)                                                              \
    ((condition) ? (void)0                                                                   \
                 : (std::fprintf(stderr, "%s:%d: assertion failed: %s\n", __FILE__, __LINE__, \
                                 #condition),                                                \
                    std::abort()))
#endif
