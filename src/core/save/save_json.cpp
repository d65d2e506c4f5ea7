/*
 * Converts a save record to ordered JSON and back. Text goes through the parser with a callback
 * that notes repeated keys, and the resulting tree then goes to a strict reader, which checks an
 * object's set of fields before it reads their values. The reader's steps return false at the
 * first failure and leave the error in a shared member, so their && chains stop there.
 */
#include "core/save/save_json.h"

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "core/save/save_limits.h"

namespace ember::core {

namespace {

using Json = nlohmann::ordered_json;

// ReadSave uses the same names as literals, so the two must change together: a field listed only
// here would be accepted and its value dropped, and one read only there would be refused as
// unexpected.
constexpr std::array<std::string_view, 5> kSaveFields = {"level", "levelLoop", "globalCurrentLevel", "money",
                                                         "allEntity"};
constexpr std::array<std::string_view, 2> kEntityFields = {"entityName", "indexInMerge"};

std::string_view KindOf(const Json& json) {
    switch (json.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "an array";
        case Json::value_t::object: return "an object";
        case Json::value_t::number_float: return "a fraction";
        default: return "a number";
    }
}

// Owner "allEntity[1]" and field "entityName" give "allEntity[1].entityName"; an empty owner, the
// record itself, gives the bare field name.
std::string FieldPath(std::string_view owner, std::string_view field) {
    return owner.empty() ? std::string(field) : fmt::format("{}.{}", owner, field);
}

// Fills a SaveData from a parsed tree. `error_` has meaning only after a step has returned false.
class JsonReader {
public:
    std::variant<SaveData, SaveError> Run(const Json& json) {
        SaveData data;
        // A failure can leave `data` half filled; it is dropped here and only the error goes out.
        if (!ReadSave(json, data)) return std::move(error_);
        return data;
    }

private:
    bool Fail(SaveErrorKind kind, std::string where, std::string reason) {
        error_ = SaveError{kind, std::move(where), std::move(reason)};
        return false;
    }

    // The object has exactly these fields: none missing, none besides.
    template <std::size_t N>
    bool CheckFields(const Json& json, const std::array<std::string_view, N>& fields, std::string_view owner) {
        if (!json.is_object()) {
            return Fail(SaveErrorKind::WrongType, owner.empty() ? "record" : std::string(owner), fmt::format("expected an object, found {}", KindOf(json)));
        }
        // Missing fields are looked for before unknown ones, so a record with "mony" in place of
        // "money" is reported as lacking "money".
        for (std::string_view field : fields) {
            if (!json.contains(field)) return Fail(SaveErrorKind::MissingMember, FieldPath(owner, field), "missing");
        }
        for (const auto& [key, value] : json.items()) {
            bool known = false;
            for (std::string_view field : fields) known = known || key == field;
            if (!known) return Fail(SaveErrorKind::UnexpectedMember, FieldPath(owner, key), "unexpected field");
        }
        return true;
    }

    bool ReadInt32(const Json& json, const std::string& field, std::int32_t& out) {
        constexpr auto kLow = std::numeric_limits<std::int32_t>::min();
        constexpr auto kHigh = std::numeric_limits<std::int32_t>::max();
        // The unsigned test must come first, because is_number_integer() is true for unsigned
        // values too. Read as int64, 18446744073709551615 would turn into -1 and pass the range
        // check below.
        if (json.is_number_unsigned()) {
            const auto value = json.get<std::uint64_t>();
            if (value > static_cast<std::uint64_t>(kHigh)) return OutOfRange(field, json);
            out = static_cast<std::int32_t>(value);
            return true;
        }
        if (json.is_number_integer()) {
            const auto value = json.get<std::int64_t>();
            if (value < kLow || value > kHigh) return OutOfRange(field, json);
            out = static_cast<std::int32_t>(value);
            return true;
        }
        // Fractions end here even when whole, such as 1.0, and so do integers too long for 64
        // bits, which the parser stores as floating point.
        return Fail(SaveErrorKind::WrongType, field, fmt::format("expected an integer, found {}", KindOf(json)));
    }

    bool OutOfRange(const std::string& field, const Json& json) {
        return Fail(SaveErrorKind::OutOfRange, field, fmt::format("{} is outside the Int32 range", json.dump()));
    }

    bool ReadSave(const Json& json, SaveData& data) {
        // CheckFields has to run first: operator[] on a const object requires that the key exists.
        return CheckFields(json, kSaveFields, "") && ReadInt32(json["level"], "level", data.level) &&
               ReadInt32(json["levelLoop"], "levelLoop", data.levelLoop) &&
               ReadInt32(json["globalCurrentLevel"], "globalCurrentLevel", data.globalCurrentLevel) &&
               ReadInt32(json["money"], "money", data.money) && ReadBoard(json["allEntity"], data.allEntity);
    }

    bool ReadBoard(const Json& json, std::optional<std::vector<std::optional<EntityData>>>& out) {
        // Null leaves `out` without a value, while [] gives it an empty vector; SaveDataToJson
        // keeps the two apart as well.
        if (json.is_null()) return true;
        if (!json.is_array()) return Fail(SaveErrorKind::WrongType, "allEntity", fmt::format("expected an array or null, found {}", KindOf(json)));
        if (json.size() > kMaxSaveArraySlots) {
            return Fail(SaveErrorKind::ArrayTooLarge, "allEntity", fmt::format("{} entries are more than a save file holds ({})", json.size(), kMaxSaveArraySlots));
        }
        auto& entities = out.emplace();
        entities.reserve(json.size());
        for (const Json& element : json) {
            // The size before the append is the index of this element, so the path is built before
            // emplace_back. Null elements take a slot too: after one null the next path is
            // "allEntity[1]".
            const std::string field = fmt::format("allEntity[{}]", entities.size());
            if (element.is_null()) {
                entities.emplace_back();
                continue;
            }
            // Appends an empty slot, puts an EntityData in it and reads straight into that. The
            // reference stays valid because nothing is appended during the read.
            if (!ReadEntity(element, field, entities.emplace_back().emplace())) return false;
        }
        return true;
    }

    bool ReadEntity(const Json& json, const std::string& field, EntityData& out) {
        if (!CheckFields(json, kEntityFields, field)) return false;
        const Json& name = json["entityName"];
        const std::string nameField = field + ".entityName";
        // A null name leaves entityName without a value, whereas "" is stored as an empty string.
        if (name.is_string()) {
            const auto& text = name.get_ref<const std::string&>();
            // The size counts UTF-8 bytes, not characters, so a name of two-byte letters reaches
            // the limit with half as many letters.
            if (text.size() > kMaxSaveStringBytes) {
                return Fail(SaveErrorKind::StringTooLong, nameField, fmt::format("{} bytes are more than a save file holds ({})", text.size(), kMaxSaveStringBytes));
            }
            out.entityName = text;
        } else if (!name.is_null()) {
            return Fail(SaveErrorKind::WrongType, nameField, fmt::format("expected a string or null, found {}", KindOf(name)));
        }
        return ReadInt32(json["indexInMerge"], field + ".indexInMerge", out.indexInMerge);
    }

    SaveError error_;
};

}  // namespace

nlohmann::ordered_json SaveDataToJson(const SaveData& data) {
    Json json = Json::object();
    json["level"] = data.level;
    json["levelLoop"] = data.levelLoop;
    json["globalCurrentLevel"] = data.globalCurrentLevel;
    json["money"] = data.money;
    // ordered_json keeps its members in a vector, so adding another key could move them and leave
    // `board` dangling. This key therefore has to be the last one added while the reference is in
    // use.
    Json& board = json["allEntity"];  // stays null without an array
    if (data.allEntity) {
        board = Json::array();
        for (const auto& entity : *data.allEntity) {
            if (!entity) {
                board.push_back(nullptr);
                continue;
            }
            Json element = Json::object();
            element["entityName"] = entity->entityName ? Json(*entity->entityName) : Json(nullptr);
            element["indexInMerge"] = entity->indexInMerge;
            board.push_back(std::move(element));
        }
    }
    return json;
}

std::string SaveDataToJsonText(const SaveData& data) {
    // The default error handler throws on a name with invalid UTF-8; `replace` lets the dump
    // finish.
    return SaveDataToJson(data).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::variant<SaveData, SaveError> SaveDataFromJson(const nlohmann::ordered_json& json) {
    // A tree holds one value per key, so repeated keys can be noticed only on the way through
    // SaveDataFromJsonText.
    return JsonReader().Run(json);
}

namespace {

// Watches the parser for a key given twice in one object: JSON readers disagree on which of the
// two values counts (ours would keep the last in silence), so such a record is refused. Keeps the
// path of the value being read, in the error's "allEntity[1].entityName" form.
class DuplicateKeyWatch {
public:
    // The parser calls this in document order: a key comes before its value, and a start event
    // before the contents. Returning true keeps the value in the tree.
    bool operator()(int /*depth*/, Json::parse_event_t event, const Json& parsed) {
        using Event = Json::parse_event_t;
        switch (event) {
            case Event::object_start: Enter(true); break;
            case Event::array_start: Enter(false); break;
            case Event::object_end:
            case Event::array_end: open_.pop_back(); break;
            case Event::key: Key(parsed.get<std::string>()); break;
            case Event::value: SkipElement(); break;  // a number, string, bool or null
        }
        return true;
    }
    [[nodiscard]] const std::optional<std::string>& Duplicate() const { return duplicate_; }

private:
    // One entry for each object or array still open. Keys are kept per object, so two entities may
    // both have "entityName"; `nextIndex` counts only in arrays.
    struct Open {
        bool isObject = false;
        std::set<std::string> keys;
        std::string path;  // of this object or array
        std::size_t nextIndex = 0;
    };

    // The path of the value that starts now: the last key of the enclosing object, or the next
    // index of the enclosing array.
    [[nodiscard]] std::string ChildPath() {
        if (open_.empty()) return {};
        Open& parent = open_.back();
        if (parent.isObject) return lastKeyPath_;
        // Taking the index also advances it, so a nested object or array is counted when it starts
        // and needs no step at its end.
        return fmt::format("{}[{}]", parent.path, parent.nextIndex++);
    }
    void SkipElement() {
        // Plain values have no path of their own but still use up an index: in [null,{...}] the
        // object is element 1.
        if (!open_.empty() && !open_.back().isObject) ++open_.back().nextIndex;
    }
    // ChildPath() is evaluated before the push, while the parent is still the last entry.
    void Enter(bool isObject) { open_.push_back({isObject, {}, ChildPath(), 0}); }
    void Key(const std::string& key) {
        Open& object = open_.back();
        lastKeyPath_ = FieldPath(object.path, key);
        // insert() reports false for a key already in the set. Only the first repeat is kept, as
        // later ones do not change the outcome.
        if (!object.keys.insert(key).second && !duplicate_) duplicate_ = lastKeyPath_;
    }

    std::vector<Open> open_;
    std::string lastKeyPath_;
    std::optional<std::string> duplicate_;
};

}  // namespace

std::variant<SaveData, SaveError> SaveDataFromJsonText(std::string_view text) {
    try {
        DuplicateKeyWatch watch;
        // The parser takes its callback by value. Without std::ref a copy would do the watching
        // and `watch` would stay empty.
        const Json json = Json::parse(text, std::ref(watch));
        // Checked before the shape, so a repeated key is reported even if the field is also
        // unknown or of the wrong type.
        if (watch.Duplicate()) return SaveError{SaveErrorKind::DuplicateMember, *watch.Duplicate(), "given twice"};
        return SaveDataFromJson(json);
    } catch (const Json::exception& error) {
        return SaveError{SaveErrorKind::NotJson, "", fmt::format("not valid JSON: {}", error.what())};
    }
}

}  // namespace ember::core
