// Feeds arbitrary bytes to the unit templates loader as the text of units.json. Whatever the
// bytes, it answers with the 45 templates or with an error that says what is wrong; a table that
// loads finds each template under its own name.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/unit_templates.h"

namespace {

// The loader reads a file, so the bytes go to one in memory, rewritten for every input.
const std::filesystem::path& InputFile(const std::uint8_t* data, std::size_t size) {
    static const int fd = memfd_create("units.json", MFD_CLOEXEC);
    static const std::filesystem::path file = "/proc/self/fd/" + std::to_string(fd);
    if (fd < 0 || ftruncate(fd, 0) != 0) std::abort();
    for (std::size_t written = 0; written < size;) {
        const ssize_t count = pwrite(fd, data + written, size - written, static_cast<off_t>(written));
        if (count <= 0) std::abort();
        written += static_cast<std::size_t>(count);
    }
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ember::content;
    const UnitTemplatesOrError loaded = LoadUnitTemplates(InputFile(data, size));
    if (const auto* error = std::get_if<LoadError>(&loaded)) {
        if (error->reason.empty() || error->Message().empty()) std::abort();
        return 0;
    }
    const UnitTemplates& templates = std::get<UnitTemplates>(loaded);
    for (const UnitTemplate& unit : templates.All()) {
        if (templates.Find(unit.entityName) != &unit) std::abort();
    }
    return 0;
}
