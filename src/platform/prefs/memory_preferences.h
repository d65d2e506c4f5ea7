#pragma once
// Preferences held in memory only. Tests of other code use it in place of the file-backed store,
// and SqlitePreferences keeps its loaded values in one, so both answer reads the same way.
#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <variant>

#include "platform/prefs/preferences.h"

namespace ember::prefs {

class MemoryPreferences final : public Preferences {
public:
    [[nodiscard]] std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const override;
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    [[nodiscard]] bool HasKey(std::string_view key) const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    void SetString(std::string_view key, std::string_view value) override;
    [[nodiscard]] std::vector<Entry> Entries() const override;

    [[nodiscard]] std::size_t KeyCount() const { return values_.size(); }

private:
    // Transparent, so a lookup by string_view does not build a std::string first.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };

    void Set(std::string_view key, Value value);

    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values_;
};

}  // namespace ember::prefs
