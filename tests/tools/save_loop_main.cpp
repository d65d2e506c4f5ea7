// A child for the tests that kill a process while it saves: writes record after record until it
// is killed, and prints each record's number on standard output once the write has returned.
//
//   ember_save_loop save FILE FIRST    the save file, through WriteSaveFile
//   ember_save_loop prefs FILE FIRST   the preferences store: "counter", then "record"
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "core/save/save_file.h"
#include "platform/log/log.h"
#include "platform/prefs/sqlite_preferences.h"
#include "save_loop_record.h"

namespace {

using namespace ember;

void Report(std::int32_t n) {
    std::printf("%d\n", n);
    std::fflush(stdout);
}

int SaveLoop(const char* file, std::int32_t n) {
    for (;; ++n) {
        if (auto error = core::WriteSaveFile(file, testing::SaveLoopRecord(n))) {
            std::fprintf(stderr, "%s\n", error->Text().c_str());
            return 1;
        }
        Report(n);
    }
}

int PrefsLoop(const char* file, std::int32_t n) {
    auto opened = prefs::SqlitePreferences::Open(file);
    if (auto* error = std::get_if<prefs::PreferencesError>(&opened)) {
        std::fprintf(stderr, "%s\n", error->Message().c_str());
        return 1;
    }
    prefs::SqlitePreferences& store = *std::get<0>(opened);
    for (;; ++n) {
        store.SetInt("counter", n);
        store.SetString("record", testing::PrefsLoopText(n));
        Report(n);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: ember_save_loop save|prefs FILE FIRST\n");
        return 2;
    }
    const std::string_view mode = argv[1];
    const auto first = static_cast<std::int32_t>(std::atoi(argv[3]));
    if (mode == "save") return SaveLoop(argv[2], first);
    if (mode == "prefs") return PrefsLoop(argv[2], first);
    std::fprintf(stderr, "unknown mode %s\n", argv[1]);
    return 2;
}
