#pragma once
// Key-value preferences: settings, first-run flags and whatever small state the program keeps
// between runs. Keys are strings; a value is a 32-bit integer or a string, and keeps its kind.
// Nothing is ever deleted. Main thread only.
//
// Two implementations: SqlitePreferences (the game's, on a file in the data folder) and
// MemoryPreferences (no file; for tests of code that uses preferences).
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace ember::prefs {

class Preferences {
public:
    using Value = std::variant<std::int32_t, std::string>;
    using Entry = std::pair<std::string, Value>;

    virtual ~Preferences() = default;

    /// The integer stored under `key`; `defaultValue` when the key is absent or holds a string.
    [[nodiscard]] virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const = 0;
    /// The string stored under `key`; `defaultValue` when the key is absent or holds an integer.
    [[nodiscard]] virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;
    /// Whether `key` holds a value of either kind.
    [[nodiscard]] virtual bool HasKey(std::string_view key) const = 0;

    /// Stores `value` under `key`, replacing a value of either kind. Any bytes are a valid key or
    /// string, including the empty string. Reads see the value at once, whatever the file does.
    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    /// Every key with its value, in byte order of the keys: a copy of the whole store.
    [[nodiscard]] virtual std::vector<Entry> Entries() const = 0;

    /// Stores what earlier writes had to keep in memory (the file was locked by another process),
    /// when a retry is due; the game calls it once a frame. Nothing to do for a store in memory.
    virtual void WritePending() {}

protected:
    Preferences() = default;
    Preferences(const Preferences&) = default;
    Preferences& operator=(const Preferences&) = default;
};

}  // namespace ember::prefs
