/*
 * Turns the bytes of a save file into a SaveData or a SaveError. A direct reader gets the first
 * try; when it gives no result, the stream is parsed into an object graph, and a resolver walks
 * that graph from the root object to the board array and its entries. The resolver checks the type
 * names first, then finds members by name, so their order in the file does not matter. A step that
 * fails records its error and returns false, which ends the walk.
 */
#include "core/save/save_decoder.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "core/save/nrbf_parser.h"
#include "core/save/save_direct_reader.h"
#include "core/save/save_limits.h"
#include "core/save/utf8_repair.h"

namespace ember::core {

namespace {

constexpr std::string_view kSaveDataType = "SaveData";
constexpr std::string_view kEntityDataType = "EntityData";
constexpr std::string_view kEntityArrayType = "EntityData[]";

constexpr std::array<const char*, 5> kSaveDataMembers = {"level", "levelLoop", "globalCurrentLevel", "money",
                                                         "allEntity"};
// Each enumerator is the index of its name in kSaveDataMembers, so both lists must change
// together: kMoney is 3, and entry 3 is "money".
enum SaveDataMember { kLevel, kLevelLoop, kGlobalCurrentLevel, kMoney, kAllEntity };

constexpr std::array<const char*, 2> kEntityDataMembers = {"entityName", "indexInMerge"};
enum EntityDataMember { kEntityName, kIndexInMerge };

bool IsOurTypeName(std::string_view name) {
    return name == kSaveDataType || name == kEntityDataType || name == kEntityArrayType;
}

// Only for these two kinds does the decoder look at className; other declared types pass the name
// check without one.
bool NamesClass(const NrbfTypeInfo& type) {
    return type.binaryType == NrbfBinaryType::Class || type.binaryType == NrbfBinaryType::SystemClass;
}

// The member types of our classes, for records that leave them to the reader.
bool LookUpMemberType(std::string_view className, std::string_view member, NrbfTypeInfo& type) {
    // The class is tested along with the member, so "level" inside an EntityData record stays
    // unknown.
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

// Where each expected member of a class object stands among its record's members.
template <std::size_t N>
struct MatchedMembers {
    // positions[k] is the index in the record of the k-th expected member. It may be used only
    // after MatchMembers has returned true, since until then it can hold the missing marker, which
    // is far out of range.
    std::array<std::uint32_t, N> positions;
    std::span<const NrbfMember> members;
    std::span<const NrbfValue> values;

    [[nodiscard]] const NrbfValue& Value(std::size_t k) const { return values[positions[k]]; }
    [[nodiscard]] const NrbfTypeInfo& Type(std::size_t k) const { return members[positions[k]].type; }
};

// Where in the record a value sits: "money", "allEntity[3]", "allEntity[3].entityName". Two
// words, passed in registers, and only spelled out when something is wrong there, so reading a
// good file builds no texts (and copies no structs through memory).
struct Field {
    static constexpr std::size_t kNoEntry = SIZE_MAX;

    // Only the pointer is kept, so it must refer to text that outlives the Field; the callers pass
    // literals or entries of the name tables.
    const char* member = "";           // a member name, or "" for a whole entry
    std::size_t element = kNoEntry;    // an entry of allEntity

    [[nodiscard]] std::string Text() const {
        // Without an entry the member name is the whole text, so a default Field gives an empty
        // one, used for faults of the stream or root as a whole.
        if (element == kNoEntry) return member;
        return *member == '\0' ? fmt::format("allEntity[{}]", element) : fmt::format("allEntity[{}].{}", element, member);
    }
    // Keeps the entry number, so a member of entry 3 is reported under allEntity[3], while a
    // member of the root keeps its bare name.
    [[nodiscard]] Field Member(const char* name) const { return {name, element}; }
};

// Holds the graph by reference, so the graph must outlive it. Run moves the error out, so a
// resolver serves for one run.
class SaveResolver {
public:
    explicit SaveResolver(const NrbfGraph& graph) : graph_(graph) {}

    std::variant<SaveData, SaveError> Run() {
        SaveData data;
        // The name check comes first and covers the whole graph, so a foreign type is refused even
        // in an object that the root never reaches. A partly filled record is dropped on failure.
        if (!CheckTypeNames() || !ReadRoot(data)) return std::move(error_);
        return data;
    }

private:
    // Always returns false, so that a check can record its error and leave in one statement.
    // Callers stop at the first false, so the first problem found is the one reported.
    [[gnu::cold, gnu::noinline]] bool Fail(SaveErrorKind kind, Field field, std::string reason) {
        error_ = SaveError{kind, field.Text(), std::move(reason)};
        return false;
    }

    // The stream may name no type beyond the save record's own: .NET would refuse to bind one.
    bool CheckTypeNames() {
        for (const NrbfClassLayout& layout : graph_.layouts) {
            // Layouts describe classes only, so the array type name, which is accepted for members
            // and array elements below, is refused here.
            if (layout.name != kSaveDataType && layout.name != kEntityDataType) return RejectType(layout.name);
        }
        for (const NrbfMember& member : graph_.members) {
            if (NamesClass(member.type) && !IsOurTypeName(member.type.className)) return RejectType(member.type.className);
        }
        for (const NrbfArrayInfo& array : graph_.arrays) {
            if (NamesClass(array.elementType) && !IsOurTypeName(array.elementType.className)) {
                return RejectType(array.elementType.className);
            }
        }
        return true;
    }

    // The name comes straight from the stream and may hold malformed UTF-8, so it is repaired
    // before it goes into the message.
    bool RejectType(std::string_view name) {
        return Fail(SaveErrorKind::ForeignType, {}, fmt::format("the stream holds a type '{}' that is not part of a save record", RepairUtf8(name)));
    }

    std::string Describe(const NrbfObject& object) const {
        switch (object.kind) {
            case NrbfObject::Kind::Class:
                // The layout name needs no repair here, because CheckTypeNames has already limited
                // it to the two class names.
                return fmt::format("an object of type {}", graph_.LayoutOf(object).name);
            case NrbfObject::Kind::String:
                return "a string";
            default:
                return "an array of another kind";
        }
    }

    // The meaning of `number` depends on the kind: the value itself for an Int32, the type code
    // for another primitive, and the object id for a reference.
    std::string Describe(const NrbfValue& value) const {
        switch (value.kind) {
            case NrbfValue::Kind::Null:
                return "null";
            case NrbfValue::Kind::Int32:
                return "an Int32";
            case NrbfValue::Kind::OtherPrimitive:
                return fmt::format("a primitive of type {}", value.number);
            case NrbfValue::Kind::Object:
                break;
        }
        return Describe(*graph_.Find(value.number));  // the parser checked every reference
    }

    // The object a value names, if it is one of `kind` (and, for a class, of class `typeName`).
    const NrbfObject* ObjectOf(const NrbfValue& value, NrbfObject::Kind kind, std::string_view typeName = {}) const {
        if (value.kind != NrbfValue::Kind::Object) return nullptr;
        const NrbfObject* object = graph_.Find(value.number);
        if (object->kind != kind) return nullptr;
        if (kind == NrbfObject::Kind::Class && graph_.LayoutOf(*object).name != typeName) return nullptr;
        return object;
    }

    // Finds each expected member by name and notes where it stands. For a record that stores
    // indexInMerge, an extra member and entityName, the positions become {2, 0}. Repeats are
    // detected only for expected names, as extra members are skipped before that test.
    template <std::size_t N>
    bool MatchMembers(const NrbfObject& object, const std::array<const char*, N>& names, Field owner,
                      MatchedMembers<N>& matched) {
        constexpr std::uint32_t kMissing = UINT32_MAX;
        // The two spans run in parallel: index i is the same member in both, which is why one
        // position serves for its type and its value.
        matched.members = graph_.MembersOf(graph_.LayoutOf(object));
        matched.values = graph_.ValuesOf(object);
        matched.positions.fill(kMissing);
        for (std::size_t i = 0; i < matched.members.size(); ++i) {
            std::size_t k = 0;
            while (k < N && std::string_view(names[k]) != matched.members[i].name) ++k;
            if (k == N) continue;  // a member our types lack: the runtime skips it, and so do we
            if (matched.positions[k] != kMissing) return Fail(SaveErrorKind::DuplicateMember, owner.Member(names[k]), "the member appears twice");
            matched.positions[k] = static_cast<std::uint32_t>(i);
        }
        for (std::size_t k = 0; k < N; ++k) {
            if (matched.positions[k] == kMissing) return Fail(SaveErrorKind::MissingMember, owner.Member(names[k]), "missing");
        }
        return true;
    }

    bool ReadRoot(SaveData& data) {
        const NrbfObject* root = graph_.Find(graph_.rootId);
        // The root id is tested for null here, unlike the references inside objects, which are
        // followed without a test.
        if (root == nullptr) return Fail(SaveErrorKind::UndefinedId, {}, fmt::format("the root object id {} is not defined", graph_.rootId));
        if (root->kind != NrbfObject::Kind::Class || graph_.LayoutOf(*root).name != kSaveDataType) {
            return Fail(SaveErrorKind::WrongType, {}, fmt::format("the root object is {}, not SaveData", Describe(*root)));
        }
        MatchedMembers<kSaveDataMembers.size()> members;
        // The order matters: the values may be looked up only once MatchMembers has succeeded, and
        // && stops the reading at the first failure.
        return MatchMembers(*root, kSaveDataMembers, {}, members) &&
               ReadInt32(members.Value(kLevel), Field{"level"}, data.level) &&
               ReadInt32(members.Value(kLevelLoop), Field{"levelLoop"}, data.levelLoop) &&
               ReadInt32(members.Value(kGlobalCurrentLevel), Field{"globalCurrentLevel"}, data.globalCurrentLevel) &&
               ReadInt32(members.Value(kMoney), Field{"money"}, data.money) &&
               ReadBoard(members.Value(kAllEntity), members.Type(kAllEntity), data.allEntity);
    }

    // Accepts only a stored Int32 and converts no other primitive. The number is not
    // range-checked, so zero and negative values pass through unchanged.
    bool ReadInt32(const NrbfValue& value, Field field, std::int32_t& out) {
        if (value.kind != NrbfValue::Kind::Int32) return Fail(SaveErrorKind::WrongType, field, fmt::format("{}, not an Int32", Describe(value)));
        out = value.number;
        return true;
    }

    bool ReadBoard(const NrbfValue& value, const NrbfTypeInfo& declared,
                   std::optional<std::vector<std::optional<EntityData>>>& out) {
        const Field field{"allEntity"};
        // A member declared as plain Object is accepted too, because the checks below examine the
        // array that it really holds.
        if (declared.binaryType != NrbfBinaryType::Object && !(NamesClass(declared) && declared.className == kEntityArrayType)) {
            return Fail(SaveErrorKind::WrongType, field, "declared as another type than EntityData[]");
        }
        // Leaves `out` without a vector, which keeps a null array distinct from an empty one: the
        // latter gets a vector of size 0.
        if (value.kind == NrbfValue::Kind::Null) return true;
        const NrbfObject* array = ObjectOf(value, NrbfObject::Kind::BinaryArray);
        if (array == nullptr) return Fail(SaveErrorKind::WrongType, field, fmt::format("{}, not an EntityData array", Describe(value)));
        const NrbfArrayInfo& info = graph_.ArrayOf(*array);
        if (!NamesClass(info.elementType) || info.elementType.className != kEntityDataType) {
            return Fail(SaveErrorKind::WrongType, field, "an array of another element type than EntityData");
        }
        // An offset array counted from 0 is the same array to the runtime; any other bound is not.
        const bool countsFromZero = info.shape == NrbfArrayShape::Single ||
                                    (info.shape == NrbfArrayShape::SingleOffset && info.lowerBound == 0);
        if (!countsFromZero || info.rank != 1) return Fail(SaveErrorKind::WrongType, field, "not a single-dimensional array counted from 0");
        auto& entities = out.emplace();
        entities.reserve(array->count);
        for (const NrbfValue& element : graph_.ValuesOf(*array)) {
            // Each earlier element added exactly one entry, null ones included, so the current
            // size is the index of this element.
            const Field entry{"", entities.size()};
            if (element.kind == NrbfValue::Kind::Null) {
                entities.emplace_back();
                continue;
            }
            const NrbfObject* entity = EntityObjectOf(element);
            if (entity == nullptr) return Fail(SaveErrorKind::WrongType, entry, fmt::format("{}, not EntityData", Describe(element)));
            if (!ReadEntity(*entity, entry, entities)) return false;
        }
        return true;
    }

    // Usually every element shares one class layout (ClassWithId): its check and member
    // positions are worked out for the first and reused for the rest.
    const NrbfObject* EntityObjectOf(const NrbfValue& element) const {
        if (element.kind != NrbfValue::Kind::Object) return nullptr;
        const NrbfObject* object = graph_.Find(element.number);
        // The kind is tested first, so that the detail of a string or an array is never taken for
        // a layout.
        if (object->kind == NrbfObject::Kind::Class && object->detail == entityLayout_) return object;
        return ObjectOf(element, NrbfObject::Kind::Class, kEntityDataType);
    }

    // Prepares entityMembers_ for one entity. With entries of layouts 1, 1 and 2, names are
    // matched for the first and third, and the second reuses the positions.
    bool MatchEntityMembers(const NrbfObject& object, Field entry) {
        if (object.detail != entityLayout_) {
            // Cleared before the match overwrites entityMembers_, so a failed match cannot leave
            // positions that pass for those of the old layout.
            entityLayout_ = kNoLayout;
            if (!MatchMembers(object, kEntityDataMembers, entry, entityMembers_)) return false;
            entityLayout_ = object.detail;
        }
        // Positions are shared by a layout, but values belong to one object; without this line a
        // reused layout would read the previous entity's values.
        entityMembers_.values = graph_.ValuesOf(object);
        return true;
    }

    // Built in place in the board: a name is copied once, from the stream to its string.
    bool ReadEntity(const NrbfObject& object, Field entry, std::vector<std::optional<EntityData>>& entities) {
        // A reference, not a copy, so it sees what MatchEntityMembers fills in on the next line.
        const MatchedMembers<kEntityDataMembers.size()>& members = entityMembers_;
        if (!MatchEntityMembers(object, entry)) return false;
        // With its fields given: a defaulted one would first be cleared whole, slowly.
        EntityData& entity = entities.emplace_back(std::in_place, std::nullopt, 0).value();
        // A failure leaves a half-filled entry in the board, but Run then returns the error in
        // place of the record.
        return ReadName(members.Value(kEntityName), members.Type(kEntityName), entry.Member("entityName"), entity.entityName) &&
               ReadInt32(members.Value(kIndexInMerge), entry.Member("indexInMerge"), entity.indexInMerge);
    }

    bool ReadName(const NrbfValue& value, const NrbfTypeInfo& declared, Field field, std::optional<std::string>& out) {
        if (declared.binaryType != NrbfBinaryType::String && declared.binaryType != NrbfBinaryType::Object) {
            return Fail(SaveErrorKind::WrongType, field, "declared as another type than String");
        }
        // `out` stays empty for a null name, whereas an empty string in the file gives a present
        // name of length 0.
        if (value.kind == NrbfValue::Kind::Null) return true;
        const NrbfObject* text = ObjectOf(value, NrbfObject::Kind::String);
        if (text == nullptr) return Fail(SaveErrorKind::WrongType, field, fmt::format("{}, not a string", Describe(value)));
        const std::string_view bytes = graph_.TextOf(*text);
        // Pure ASCII is already valid UTF-8, so its bytes can be copied without the repair step.
        if (IsAscii(bytes)) {
            out.emplace(bytes);
        } else {
            out.emplace(RepairUtf8(bytes));
        }
        return true;
    }

    // No real layout may have this index, or the first entity would skip the matching and be read
    // with unset positions.
    static constexpr std::uint32_t kNoLayout = UINT32_MAX;

    const NrbfGraph& graph_;
    SaveError error_;
    std::uint32_t entityLayout_ = kNoLayout;  // the EntityData layout `entityMembers_` was matched for
    MatchedMembers<kEntityDataMembers.size()> entityMembers_{};
};

}  // namespace

std::variant<SaveData, SaveError> DecodeSaveData(std::span<const std::uint8_t> bytes) {
    // An oversized input skips the direct reader and falls through to the graph path, which
    // reports it as too large.
    if (bytes.size() <= kMaxSaveFileBytes) {
        // No result here is not yet an error: the graph path starts again from the first byte and
        // decides between a record and a precise error.
        if (auto direct = ReadDirectSaveStream(bytes)) return std::move(*direct);
    }
    return DecodeSaveDataThroughGraph(bytes);
}

std::variant<SaveData, SaveError> DecodeSaveDataThroughGraph(std::span<const std::uint8_t> bytes) {
    // Tested before any parsing, so an oversized input costs no more than this comparison. A size
    // equal to the limit is still accepted.
    if (bytes.size() > kMaxSaveFileBytes) {
        return SaveError{SaveErrorKind::FileTooLarge, "", fmt::format("{} bytes are more than a save file may hold ({})", bytes.size(), kMaxSaveFileBytes)};
    }
    auto parsed = ParseNrbfStream(bytes, LookUpMemberType);
    if (auto* error = std::get_if<SaveError>(&parsed)) return std::move(*error);
    // The graph refers into `bytes`, so these must stay valid until Run returns. The record copies
    // its names and depends on neither afterwards.
    return SaveResolver(std::get<NrbfGraph>(parsed)).Run();
}

}  // namespace ember::core
