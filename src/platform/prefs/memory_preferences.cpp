/*
 * Keeps integers and strings in one hash map; reads fall back to the caller's default, and both
 * setters go through Set, which inserts or overwrites.
 */
#include "platform/prefs/memory_preferences.h"

#include <algorithm>

namespace ember::prefs {

std::int32_t MemoryPreferences::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    // get_if yields null for the other kind, and nothing is converted: a key holding the string
    // "5" gives defaultValue here.
    const auto* value = std::get_if<std::int32_t>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

std::string MemoryPreferences::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::string(defaultValue);
    const auto* value = std::get_if<std::string>(&found->second);
    return value != nullptr ? *value : std::string(defaultValue);
}

bool MemoryPreferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void MemoryPreferences::SetInt(std::string_view key, std::int32_t value) { Set(key, value); }

void MemoryPreferences::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

std::vector<Preferences::Entry> MemoryPreferences::Entries() const {
    std::vector<Entry> entries(values_.begin(), values_.end());
    // The map has no useful order. Keys are unique, so comparing them alone leaves no ties.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.first < b.first; });
    return entries;
}

// The key is copied into a std::string only on insertion; overwriting assigns the variant, so the
// value's kind may change.
void MemoryPreferences::Set(std::string_view key, Value value) {
    const auto found = values_.find(key);
    if (found != values_.end()) {
        found->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
}

}  // namespace ember::prefs
