#include <cstdio>

#include "app/options.h"

int main(int argc, char** argv) {
    const ember::app::ParsedOptions parsed = ember::app::ParseOptions(argc, argv);
    if (parsed.exitStatus) return *parsed.exitStatus;
    if (parsed.options.showVersion) {
        std::printf("emberclash %s\n", EMBER_VERSION);
        return 0;
    }
    std::printf("emberclash %s\n", EMBER_VERSION);
    return 0;
}
