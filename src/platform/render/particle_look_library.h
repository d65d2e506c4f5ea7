#pragma once
// The particle looks by name. "sparks" is built in (the default look's values); the art sets the
// others while the render assets are built. An unknown name is logged once and drawn as sparks.
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "platform/render/named_registry.h"
#include "platform/render/particle_looks.h"

namespace ember::render {

class ParticleLookLibrary {
public:
    ParticleLookLibrary();
    ParticleLookLibrary(ParticleLookLibrary&& other) noexcept;
    ParticleLookLibrary& operator=(ParticleLookLibrary&& other) noexcept;

    /// Makes `look` the look of that name (a look of the same name is replaced; "sparks" too).
    void Set(std::string_view name, const ParticleLook& look) { looks_.Set(name, look); }

    /// The look of that name, or sparks. The reference stays valid as long as the library.
    [[nodiscard]] const ParticleLook& Find(std::string_view name) const;

private:
    NamedRegistry<ParticleLook> looks_;
    mutable std::mutex mutex_;  // guards reportedMissing_
    mutable std::set<std::string, std::less<>> reportedMissing_;
};

}  // namespace ember::render
