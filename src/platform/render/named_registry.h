#pragma once
// A small table of values by name, for what the program's art registers with the renderer's
// assets at start (poses, particle looks). Entries are only added or replaced in place, so a found
// pointer stays valid as long as the table's owner.
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

namespace ember::render {

template <class T>
class NamedRegistry {
public:
    NamedRegistry() = default;
    // Moved while its owner is built and handed over, before anyone looks things up.
    NamedRegistry(NamedRegistry&& other) noexcept : entries_(std::move(other.entries_)) {}
    NamedRegistry& operator=(NamedRegistry&& other) noexcept {
        entries_ = std::move(other.entries_);
        return *this;
    }

    /// Adds `value` under `name`, or replaces the value of that name.
    void Set(std::string_view name, const T& value) {
        std::lock_guard lock(mutex_);
        if (T* found = FindLocked(name)) {
            *found = value;
            return;
        }
        entries_.emplace_back(std::string(name), value);
    }

    /// The value of that name, or null.
    [[nodiscard]] const T* Find(std::string_view name) const {
        std::lock_guard lock(mutex_);
        return const_cast<NamedRegistry*>(this)->FindLocked(name);
    }

private:
    T* FindLocked(std::string_view name) {
        for (auto& [entryName, value] : entries_) {
            if (entryName == name) return &value;
        }
        return nullptr;
    }

    mutable std::mutex mutex_;
    std::deque<std::pair<std::string, T>> entries_;  // a handful: a walk beats a map
};

}  // namespace ember::render
