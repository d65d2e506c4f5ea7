// Feeds arbitrary bytes to the settings loader as the text of settings.json, the one file of the
// data folder a player may edit by hand. Whatever the bytes, it answers with settings or with an
// error naming the field, and never writes the file (it may not, here).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "content/game_settings.h"
#include "memory_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ember::content;
    const auto& file = ember::fuzz::MemoryFile("settings.json", data, size);
    const GameSettingsOrError loaded = LoadOrCreateGameSettings(file, false);
    if (const auto* error = std::get_if<LoadError>(&loaded)) {
        if (error->reason.empty() || error->Message().empty()) std::abort();
        return 0;
    }
    const GameSettings& settings = std::get<GameSettings>(loaded);
    if (!settings.probeUrl.starts_with("http://")) std::abort();
    return 0;
}
