/*
 * Turns the bytes of a save file into a SaveData in two stages. The parser builds a graph of class
 * layouts, members, objects and values, asking a lookup function here for member types that the
 * records leave out. A resolver then checks the type names across the whole graph, finds the root
 * object and follows references from it, copying what it needs into the result. Its steps return
 * false at the first failure, with the error kept in a shared member.
 */
#include "core/save_decoder.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "core/nrbf_parser.h"
#include "core/save_limits.h"
#include "core/utf8_repair.h"

namespace ember::core {

namespace {

constexpr std::string_view kSaveDataType = "SaveData";
constexpr std::string_view kEntityDataType = "EntityData";
constexpr std::string_view kEntityArrayType = "EntityData[]";

constexpr std::array<std::string_view, 5> kSaveDataMembers = {"level", "levelLoop", "globalCurrentLevel", "money",
                                                              "allEntity"};
// The enumerators index the arrays of MatchedMembers, which follow the order of the name list
// above, so both must be reordered together.
enum SaveDataMember { kLevel, kLevelLoop, kGlobalCurrentLevel, kMoney, kAllEntity };

constexpr std::array<std::string_view, 2> kEntityDataMembers = {"entityName", "indexInMerge"};
enum EntityDataMember { kEntityName, kIndexInMerge };

bool IsOurTypeName(std::string_view name) {
    return name == kSaveDataType || name == kEntityDataType || name == kEntityArrayType;
}

bool NamesClass(const NrbfTypeInfo& type) {
    return type.binaryType == NrbfBinaryType::Class || type.binaryType == NrbfBinaryType::SystemClass;
}

// The member types of our classes, for records that leave them to the reader.
bool LookUpMemberType(std::string_view className, std::string_view member, NrbfTypeInfo& type) {
    // The answer depends on the class as well as the member: "money" is an Int32 in SaveData and
    // unknown in EntityData. `type` is written only when the result is true.
    const bool isInt32 = (className == kSaveDataType && (member == "level" || member == "levelLoop" ||
                                                         member == "globalCurrentLevel" || member == "money")) ||
                         (className == kEntityDataType && member == "indexInMerge");
    if (isInt32) {
        type = {NrbfBinaryType::Primitive, NrbfPrimitiveType::Int32, {}};
        return true;
    }
    if (className == kSaveDataType && member == "allEntity") {
        type = {NrbfBinaryType::Class, NrbfPrimitiveType::None, kEntityArrayType};
        return true;
    }
    if (className == kEntityDataType && member == "entityName") {
        type = {NrbfBinaryType::String, NrbfPrimitiveType::None, {}};
        return true;
    }
    return false;
}

// A class object's member values, found by name, with their declared types.
template <std::size_t N>
struct MatchedMembers {
    // Both arrays follow the order of our own name list, not that of the stream. The type pointers
    // lead into the graph and are all set once MatchMembers has returned true.
    std::array<NrbfValue, N> values{};
    std::array<const NrbfTypeInfo*, N> types{};
};

// Holds the graph by reference, so the graph must outlive the resolver. The resolver checks what
// the objects mean as a save record, after the parser has dealt with the stream itself.
class SaveResolver {
public:
    explicit SaveResolver(const NrbfGraph& graph) : graph_(graph) {}

    std::variant<SaveData, SaveError> Run() {
        SaveData data;
        // The type check covers objects the root never reaches, so one foreign type anywhere
        // refuses the stream. It also has to pass before Describe may print layout names.
        if (!CheckTypeNames() || !ReadRoot(data)) return std::move(error_);
        return data;
    }

private:
    bool Fail(std::string where, std::string reason) {
        error_ = SaveError{std::move(where), std::move(reason)};
        return false;
    }

    // The stream may name no type beyond the save record's own: .NET would refuse to bind one.
    bool CheckTypeNames() {
        for (const NrbfClassLayout& layout : graph_.layouts) {
            // A layout describes a class object, so the array name is not accepted here, though a
            // member may be declared with it below.
            if (layout.name != kSaveDataType && layout.name != kEntityDataType) return RejectType(layout.name);
        }
        for (const NrbfMember& member : graph_.members) {
            if (NamesClass(member.type) && !IsOurTypeName(member.type.className)) return RejectType(member.type.className);
        }
        for (const NrbfObject& object : graph_.objects) {
            if (object.kind == NrbfObject::Kind::BinaryArray && NamesClass(object.elementType) &&
                !IsOurTypeName(object.elementType.className)) {
                return RejectType(object.elementType.className);
            }
        }
        return true;
    }

    bool RejectType(std::string_view name) {
        // The name comes straight from the stream and may be broken UTF-8, so it is repaired
        // before it goes into a message.
        return Fail("", fmt::format("the stream holds a type '{}' that is not part of a save record", RepairUtf8(name)));
    }

    std::string Describe(const NrbfObject& object) const {
        switch (object.kind) {
            case NrbfObject::Kind::Class:
                // No repair is needed here: CheckTypeNames has already limited layout names to the
                // two known ones.
                return fmt::format("a {} object", graph_.layouts[object.layout].name);
            case NrbfObject::Kind::String:
                return "a string";
            default:
                return "an array of another kind";
        }
    }

    std::string Describe(const NrbfValue& value) const {
        switch (value.kind) {
            case NrbfValue::Kind::Null:
                return "null";
            case NrbfValue::Kind::Int32:
                return "an Int32";
            case NrbfValue::Kind::OtherPrimitive:
                // What `number` means depends on the kind: the value itself for an Int32, the type
                // code for another primitive and the object id for a reference.
                return fmt::format("a primitive of type {}", value.number);
            case NrbfValue::Kind::Object:
                break;
        }
        return Describe(*graph_.Find(value.number));  // the parser checked every reference
    }

    // Returns null both for a value that is no reference and for an object of another class; the
    // caller words the error with Describe. The result of Find is used unchecked because the
    // parser has verified references.
    const NrbfObject* ClassObject(const NrbfValue& value, std::string_view typeName) const {
        if (value.kind != NrbfValue::Kind::Object) return nullptr;
        const NrbfObject* object = graph_.Find(value.number);
        if (object->kind != NrbfObject::Kind::Class || graph_.layouts[object->layout].name != typeName) return nullptr;
        return object;
    }

    // Pairs the stream's members with our names, whatever their order: a stream that puts "money"
    // first has its value 0 stored in slot 3. Members and values run in parallel, so index i means
    // the same member in both.
    template <std::size_t N>
    bool MatchMembers(const NrbfObject& object, const std::array<std::string_view, N>& names, const std::string& owner,
                      MatchedMembers<N>& matched) {
        const NrbfClassLayout& layout = graph_.layouts[object.layout];
        const auto members = graph_.MembersOf(layout);
        const auto values = graph_.ValuesOf(object);
        std::array<bool, N> seen{};
        for (std::size_t i = 0; i < members.size(); ++i) {
            std::size_t k = 0;
            while (k < N && names[k] != members[i].name) ++k;
            if (k == N) continue;  // a member our types lack: the runtime skips it, and so do we
            // Without this test a second value would silently replace the first. Unknown members
            // are skipped before it, so a repeat among those is no error.
            if (seen[k]) return Fail(owner.empty() ? std::string(names[k]) : owner + "." + std::string(names[k]), "the member appears twice");
            seen[k] = true;
            matched.values[k] = values[i];
            matched.types[k] = &members[i].type;
        }
        for (std::size_t k = 0; k < N; ++k) {
            // The first name absent in our order is reported, as "level" for the root or
            // "allEntity[3].indexInMerge" for an entity.
            if (!seen[k]) return Fail(owner.empty() ? std::string(names[k]) : owner + "." + std::string(names[k]), "missing");
        }
        return true;
    }

    bool ReadRoot(SaveData& data) {
        const NrbfObject* root = graph_.Find(graph_.rootId);
        // Unlike the references between objects, the root id is tested for null here before it is
        // used.
        if (root == nullptr) return Fail("", fmt::format("the root object id {} is not defined", graph_.rootId));
        if (root->kind != NrbfObject::Kind::Class || graph_.layouts[root->layout].name != kSaveDataType) {
            return Fail("", fmt::format("the root object is {}, not SaveData", Describe(*root)));
        }
        MatchedMembers<kSaveDataMembers.size()> members;
        // MatchMembers must succeed before anything else runs, since ReadBoard dereferences the
        // declared type without a null test.
        return MatchMembers(*root, kSaveDataMembers, "", members) &&
               ReadInt32(members.values[kLevel], "level", data.level) &&
               ReadInt32(members.values[kLevelLoop], "levelLoop", data.levelLoop) &&
               ReadInt32(members.values[kGlobalCurrentLevel], "globalCurrentLevel", data.globalCurrentLevel) &&
               ReadInt32(members.values[kMoney], "money", data.money) &&
               ReadBoard(members.values[kAllEntity], members.types[kAllEntity], data.allEntity);
    }

    bool ReadInt32(const NrbfValue& value, const std::string& field, std::int32_t& out) {
        // Nothing is converted: another primitive type is refused even if its value would fit an
        // Int32.
        if (value.kind != NrbfValue::Kind::Int32) return Fail(field, fmt::format("{}, not an Int32", Describe(value)));
        out = value.number;
        return true;
    }

    bool ReadBoard(const NrbfValue& value, const NrbfTypeInfo* declared,
                   std::optional<std::vector<std::optional<EntityData>>>& out) {
        // The declaration is checked before the value, so a wrong one is refused even when the
        // member is null. A member declared as plain Object passes, because the array's own
        // element type is checked further down.
        if (declared->binaryType != NrbfBinaryType::Object && !(NamesClass(*declared) && declared->className == kEntityArrayType)) {
            return Fail("allEntity", "declared as another type than EntityData[]");
        }
        // Null leaves `out` without a value; an array of length zero gives it an empty vector.
        if (value.kind == NrbfValue::Kind::Null) return true;
        // A value that is no reference becomes a null pointer, so the next test handles it
        // together with references to other kinds of object.
        const NrbfObject* array = value.kind == NrbfValue::Kind::Object ? graph_.Find(value.number) : nullptr;
        if (array == nullptr || array->kind != NrbfObject::Kind::BinaryArray) {
            return Fail("allEntity", fmt::format("{}, not an EntityData array", Describe(value)));
        }
        if (!NamesClass(array->elementType) || array->elementType.className != kEntityDataType) {
            return Fail("allEntity", "an array of another element type than EntityData");
        }
        // An offset array counted from 0 is the same array to the runtime; any other bound is not.
        const bool countsFromZero = array->shape == NrbfArrayShape::Single ||
                                    (array->shape == NrbfArrayShape::SingleOffset && array->lowerBound == 0);
        // Shape and rank are separate fields of the record, so a shape that says
        // single-dimensional does not settle the rank.
        if (!countsFromZero || array->rank != 1) {
            return Fail("allEntity", "not a single-dimensional array counted from 0");
        }
        auto& entities = out.emplace();
        entities.reserve(array->valueCount);
        for (const NrbfValue& element : graph_.ValuesOf(*array)) {
            // Built before the append, while the size still equals this element's index.
            const std::string field = fmt::format("allEntity[{}]", entities.size());
            if (element.kind == NrbfValue::Kind::Null) {
                entities.emplace_back();
                continue;
            }
            const NrbfObject* entity = ClassObject(element, kEntityDataType);
            if (entity == nullptr) return Fail(field, fmt::format("{}, not EntityData", Describe(element)));
            // The entity is filled in place in its new slot. Two elements that refer to the same
            // object each get their own copy, as SaveData has no shared entities.
            if (!ReadEntity(*entity, field, entities.emplace_back().emplace())) return false;
        }
        return true;
    }

    bool ReadEntity(const NrbfObject& object, const std::string& field, EntityData& out) {
        MatchedMembers<kEntityDataMembers.size()> members;
        // `field` is the path of the element, such as "allEntity[2]", and becomes the front of
        // every error path below it.
        return MatchMembers(object, kEntityDataMembers, field, members) &&
               ReadName(members.values[kEntityName], members.types[kEntityName], field + ".entityName", out.entityName) &&
               ReadInt32(members.values[kIndexInMerge], field + ".indexInMerge", out.indexInMerge);
    }

    bool ReadName(const NrbfValue& value, const NrbfTypeInfo* declared, const std::string& field,
                  std::optional<std::string>& out) {
        // As with the board, a declaration as plain Object is accepted and the object found must
        // then be a string.
        if (declared->binaryType != NrbfBinaryType::String && declared->binaryType != NrbfBinaryType::Object) {
            return Fail(field, "declared as another type than String");
        }
        if (value.kind == NrbfValue::Kind::Null) return true;
        const NrbfObject* text = value.kind == NrbfValue::Kind::Object ? graph_.Find(value.number) : nullptr;
        if (text == nullptr || text->kind != NrbfObject::Kind::String) {
            return Fail(field, fmt::format("{}, not a string", Describe(value)));
        }
        // Repair can lengthen a name, since one invalid byte becomes the three bytes of U+FFFD.
        // The result owns its characters and does not depend on the graph.
        out = RepairUtf8(text->text);
        return true;
    }

    const NrbfGraph& graph_;
    SaveError error_;
};

}  // namespace

std::variant<SaveData, SaveError> DecodeSaveData(std::span<const std::uint8_t> bytes) {
    // Tested before parsing, so the limit also holds for bytes that did not come through
    // ReadSaveFile.
    if (bytes.size() > kMaxSaveFileBytes) {
        return SaveError{"", fmt::format("{} bytes are more than a save file may hold ({})", bytes.size(), kMaxSaveFileBytes)};
    }
    auto parsed = ParseNrbfStream(bytes, LookUpMemberType);
    if (auto* error = std::get_if<SaveError>(&parsed)) return std::move(*error);
    // `parsed` owns the graph and lives until the return is complete, which covers the temporary
    // resolver that refers to it.
    return SaveResolver(std::get<NrbfGraph>(parsed)).Run();
}

}  // namespace ember::core
