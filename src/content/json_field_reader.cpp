/*
 * Turns the keys of one JSON object into range-checked values and records the first thing that is
 * wrong. The typed reads go through Find, which answers null once a fault is held, so later reads
 * fall through to their defaults. Object and Element make readers for nested values with a longer
 * address but the same fault, so a failure deep in a record also stops the readers above it.
 * Results mean something only after the caller has checked that no fault is held.
 */
#include "content/json_field_reader.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace ember::content {
namespace {

// What a failed read hands back, so that a reader never returns a dangling reference.
const nlohmann::json& EmptyObject() {
    // A static, because readers keep a reference to their object: a temporary would be gone before
    // the first read.
    static const nlohmann::json kEmpty = nlohmann::json::object();
    return kEmpty;
}

std::string OutOfRange(auto min, auto max) { return fmt::format("out of range [{}, {}]", min, max); }

// A JSON integer as int64, or nothing when it does not even fit there (a huge unsigned value).
std::optional<std::int64_t> WholeNumber(const nlohmann::json& value) {
    // nlohmann stores non-negative integers from a parsed file as unsigned, so this is the usual
    // branch. Reading 2^63 straight into an int64 would wrap to a negative number that might pass
    // a range check.
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return std::nullopt;
        return static_cast<std::int64_t>(u);
    }
    return value.get<std::int64_t>();
}

}  // namespace

JsonFieldReader::JsonFieldReader(std::string_view file, std::string address,
                                 const nlohmann::json& object, std::optional<LoadError>& fault)
    : file_(file), address_(std::move(address)), object_(object), fault_(fault) {
    // The fault set here makes Find return early, so a value that is not an object is never
    // searched for keys.
    if (!object_.is_object()) Fail("", "expected an object");
}

bool JsonFieldReader::Has(std::string_view key) const {
    return object_.is_object() && object_.contains(key);
}

std::string JsonFieldReader::AddressOf(std::string_view key) const {
    if (key.empty()) return address_;
    if (address_.empty()) return std::string(key);
    return fmt::format("{}.{}", address_, key);
}

void JsonFieldReader::Fail(std::string_view key, std::string reason) {
    // Keeps the first fault: follow-up failures caused by default values must not replace the real
    // cause.
    if (fault_) return;
    fault_ = LoadError{file_, AddressOf(key), std::move(reason)};
}

void JsonFieldReader::Forbid(std::string_view key, std::string_view reason) {
    if (Has(key)) Fail(key, std::string(reason));
}

const nlohmann::json* JsonFieldReader::Find(std::string_view key) {
    if (fault_) return nullptr;
    const auto it = object_.find(key);
    if (it == object_.end()) {
        Fail(key, "missing");
        return nullptr;
    }
    return &*it;
}

std::int32_t JsonFieldReader::Int(std::string_view key, std::int32_t min, std::int32_t max) {
    const nlohmann::json* value = Find(key);
    if (!value) return 0;
    // True for signed and unsigned integers alike, but false for 2.0, which is stored as a float.
    if (!value->is_number_integer()) {
        Fail(key, "expected an integer");
        return 0;
    }
    const std::optional<std::int64_t> number = WholeNumber(*value);
    // Compared as int64, so that a value such as 4294967297 is refused here instead of being
    // narrowed to 1.
    if (!number || *number < min || *number > max) {
        Fail(key, OutOfRange(min, max));
        return 0;
    }
    return static_cast<std::int32_t>(*number);
}

float JsonFieldReader::Float(std::string_view key, float min, float max) {
    const nlohmann::json* value = Find(key);
    if (!value) return 0.0f;
    if (!value->is_number()) {
        Fail(key, "expected a number");
        return 0.0f;
    }
    // Narrowed only inside the float range (narrowing a larger double is undefined), then compared
    // as float, so that 0.6 in the file meets a bound of 0.6f exactly.
    constexpr double kFloatMax = std::numeric_limits<float>::max();
    const auto wide = value->get<double>();
    const bool fitsFloat = wide >= -kFloatMax && wide <= kFloatMax;
    const float number = fitsFloat ? static_cast<float>(wide) : 0.0f;
    if (!fitsFloat || number < min || number > max) {
        Fail(key, OutOfRange(min, max));
        return 0.0f;
    }
    return number;
}

std::string JsonFieldReader::String(std::string_view key) {
    const nlohmann::json* value = Find(key);
    if (!value) return {};
    if (!value->is_string()) {
        Fail(key, "expected a string");
        return {};
    }
    return value->get<std::string>();
}

std::vector<std::int32_t> JsonFieldReader::IntList(std::string_view key, std::size_t count,
                                                   std::int32_t min, std::int32_t max) {
    const nlohmann::json* list = Array(key);
    if (!list) return {};
    if (list->size() != count) {
        Fail(key, fmt::format("expected {} integers, found {} values", count, list->size()));
        return {};
    }
    std::vector<std::int32_t> numbers;
    // Stops at the first bad element, whose index ends up in the address, such as "tint[2]".
    for (std::size_t i = 0; i < count && !fault_; ++i) {
        const nlohmann::json& element = (*list)[i];
        const std::string elementKey = fmt::format("{}[{}]", key, i);
        const std::optional<std::int64_t> number =
            element.is_number_integer() ? WholeNumber(element) : std::nullopt;
        if (!element.is_number_integer())
            Fail(elementKey, "expected an integer");
        else if (!number || *number < min || *number > max)
            Fail(elementKey, OutOfRange(min, max));
        else
            numbers.push_back(static_cast<std::int32_t>(*number));
    }
    // Gives back no partial list, so callers can tell failure by the size alone.
    if (fault_) return {};
    return numbers;
}

const nlohmann::json* JsonFieldReader::Array(std::string_view key) {
    const nlohmann::json* value = Find(key);
    if (!value) return nullptr;
    if (!value->is_array()) {
        Fail(key, "expected an array");
        return nullptr;
    }
    return value;
}

JsonFieldReader JsonFieldReader::Object(std::string_view key) {
    const nlohmann::json* value = Find(key);
    return JsonFieldReader(file_, AddressOf(key), value ? *value : EmptyObject(), fault_);
}

JsonFieldReader JsonFieldReader::Element(std::string_view key, const nlohmann::json& array, std::size_t index) const {
    // The index is not checked here; callers keep it below the array's size.
    return JsonFieldReader(file_, fmt::format("{}[{}]", AddressOf(key), index), array[index], fault_);
}

}  // namespace ember::content
