// Feeds arbitrary bytes to the unit templates loader as the text of units.json. Whatever the
// bytes, it answers with the 45 templates or with an error that says what is wrong; a table that
// loads finds each template under its own name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "content/unit_templates.h"
#include "memory_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ember::content;
    const UnitTemplatesOrError loaded = LoadUnitTemplates(ember::fuzz::MemoryFile("units.json", data, size));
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
