#pragma once
// Reads typed values out of one JSON object of a content file, naming every fault by its address
// in the file ("units[3].animation.attack"). Only the first fault of a file is kept: once one is
// held, every read returns a default value and records nothing more, so a loader reads a whole
// record in order and checks for a fault once, and the fault it reports is the first in that order.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "content/load_error.h"

namespace ember::content {

class JsonFieldReader {
public:
    /// Reads `object`, found at `address` in the file named `file` ("" is the top of the file).
    /// A value that is not a JSON object is a fault at `address` at once. `fault` is shared by all
    /// readers of one file and must outlive them, as must `object`.
    JsonFieldReader(std::string_view file, std::string address, const nlohmann::json& object,
                    std::optional<LoadError>& fault);

    [[nodiscard]] bool HasFault() const { return fault_.has_value(); }
    /// True when `key` is present, whatever its type.
    [[nodiscard]] bool Has(std::string_view key) const;
    /// "units[3]" + "damage" → "units[3].damage"; the key alone at the top of the file.
    [[nodiscard]] std::string AddressOf(std::string_view key) const;

    /// A whole number in [min, max]; a fraction such as 2.0 is a wrong type, not a rounding.
    std::int32_t Int(std::string_view key, std::int32_t min, std::int32_t max);
    /// Any JSON number in [min, max].
    float Float(std::string_view key, float min, float max);
    std::string String(std::string_view key);
    /// An array of exactly `count` whole numbers, each in [min, max]; faults name the element.
    std::vector<std::int32_t> IntList(std::string_view key, std::size_t count, std::int32_t min,
                                      std::int32_t max);
    /// The array at `key`, or null after a fault.
    const nlohmann::json* Array(std::string_view key);
    /// A reader for the object at `key`, sharing this reader's fault.
    JsonFieldReader Object(std::string_view key);
    /// A reader for entry `index` of `array`, the array that Array(key) returned ("key[index]").
    [[nodiscard]] JsonFieldReader Element(std::string_view key, const nlohmann::json& array, std::size_t index) const;

    /// Records `reason` at `key` (at this object itself for an empty key) unless a fault is held.
    void Fail(std::string_view key, std::string reason);
    /// A fault at `key` when it is present; `reason` says why it does not belong here.
    void Forbid(std::string_view key, std::string_view reason);

private:
    const nlohmann::json* Find(std::string_view key);  // null, with a "missing" fault, when absent

    std::string file_;
    std::string address_;
    const nlohmann::json& object_;
    std::optional<LoadError>& fault_;
};

}  // namespace ember::content
