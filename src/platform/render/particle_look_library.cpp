/*
 * Looks up particle looks by name and falls back to the sparks entry, which the constructor sets
 * so that the fallback has something to return.
 */
#include "platform/render/particle_look_library.h"

#include <utility>

#include "platform/log/log.h"

namespace ember::render {

ParticleLookLibrary::ParticleLookLibrary() { looks_.Set(kSparksLook, ParticleLook{}); }

// Mutexes cannot be moved, so each library keeps its own. Neither is locked here: no other thread
// may be using the source.
ParticleLookLibrary::ParticleLookLibrary(ParticleLookLibrary&& other) noexcept
    : looks_(std::move(other.looks_)), reportedMissing_(std::move(other.reportedMissing_)) {}

ParticleLookLibrary& ParticleLookLibrary::operator=(ParticleLookLibrary&& other) noexcept {
    looks_ = std::move(other.looks_);
    reportedMissing_ = std::move(other.reportedMissing_);
    return *this;
}

const ParticleLook& ParticleLookLibrary::Find(std::string_view name) const {
    if (const ParticleLook* look = looks_.Find(name)) return *look;
    {
        std::lock_guard lock(mutex_);
        if (reportedMissing_.insert(std::string(name)).second) log::Linef("No particle look: {}", name);
    }
    return *looks_.Find(kSparksLook);  // set first, and only ever replaced in place
}

}  // namespace ember::render
