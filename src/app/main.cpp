#include <cstdio>
#include <string_view>

#include "app/save_tool.h"

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "save") return ember::app::RunSaveTool(argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--version") {
            std::printf("emberclash %s\n", EMBER_VERSION);
            return 0;
        }
    }
    std::printf("emberclash %s\n", EMBER_VERSION);
    return 0;
}
