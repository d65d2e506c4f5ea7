#pragma once
// A small process-wide table of values by name, for what the program's art registers with the
// renderer at start (poses, particle looks). Entries are only added or replaced in place, so a
// found pointer stays valid for the program's life.
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

namespace ember::render {

template <class T>
class NamedRegistry {
public:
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
    [[nodiscard]] const T* Find(std::string_view name) {
        std::lock_guard lock(mutex_);
        return FindLocked(name);
    }

private:
    T* FindLocked(std::string_view name) {
        for (auto& [entryName, value] : entries_) {
            if (entryName == name) return &value;
        }
        return nullptr;
    }

    std::mutex mutex_;
    std::deque<std::pair<std::string, T>> entries_;  // a handful: a walk beats a map
};

}  // namespace ember::render
