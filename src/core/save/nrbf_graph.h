#pragma once
// The object table of one parsed [MS-NRBF] stream: every object the stream defines, found by its
// id, with member and element values that name other objects by id. References are left as ids
// here and resolved by whoever walks the table, so a reference may point forward or backward.
// Texts are views into the parsed bytes: the graph must not outlive them.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/save/nrbf_format.h"
#include "core/save/nrbf_object_index.h"

namespace ember::core {

/// A member value or an array element.
struct NrbfValue {
    enum class Kind : std::uint8_t {
        Null,            // ObjectNull, or one slot of a null run
        Int32,           // `number` is the value
        OtherPrimitive,  // a primitive of another type; `number` is its NrbfPrimitiveType
        Object,          // `number` is the id of an object in the table (inline or referenced)
    };
    Kind kind = Kind::Null;
    std::int32_t number = 0;
};

/// The declared type of a member or of array elements.
struct NrbfTypeInfo {
    NrbfBinaryType binaryType = NrbfBinaryType::Object;
    NrbfPrimitiveType primitive = NrbfPrimitiveType::None;  // for Primitive and PrimitiveArray
    std::string_view className;                             // for SystemClass and Class (raw bytes)
};

struct NrbfMember {
    std::string_view name;  // raw bytes as stored
    NrbfTypeInfo type;      // as the record declares it, or as the reader's own types say
};

/// Class metadata, shared by every ClassWithId record that refers to it.
struct NrbfClassLayout {
    std::string_view name;  // raw bytes as stored
    std::uint32_t firstMember = 0;
    std::uint32_t memberCount = 0;
};

/// The shape and element type of a BinaryArray.
struct NrbfArrayInfo {
    NrbfArrayShape shape = NrbfArrayShape::Single;
    std::int32_t rank = 0;
    std::int32_t lowerBound = 0;  // of the first dimension
    NrbfTypeInfo elementType;
};

/// One object of the stream. Kept small: a table of them is built for every file read.
struct NrbfObject {
    enum class Kind : std::uint8_t {
        Class,        // `detail` is its layout; `count` member values from `first`
        String,       // its text is `count` bytes of the stream from `first`
        BinaryArray,  // `detail` is its entry in `arrays`; `count` element values from `first`
        OtherArray,   // ArraySingleObject / ArraySingleString: elements as above; ArraySinglePrimitive: none
    };
    std::int32_t id = 0;
    Kind kind = Kind::Class;
    std::uint32_t offset = 0;  // where its record starts, for error messages
    std::uint32_t detail = 0;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

struct NrbfGraph {
    std::span<const std::uint8_t> stream;  // the parsed bytes, which the texts refer to
    std::int32_t rootId = 0;               // from the stream header
    std::vector<NrbfObject> objects;       // ids unique, in the order their records end
    NrbfObjectIndex index;                 // by id into `objects`
    std::vector<NrbfValue> values;
    std::vector<NrbfClassLayout> layouts;
    std::vector<NrbfMember> members;
    std::vector<NrbfArrayInfo> arrays;

    /// The object with this id, or nullptr.
    [[nodiscard]] const NrbfObject* Find(std::int32_t id) const {
        const std::uint32_t position = index.Find(id);
        return position != NrbfObjectIndex::kNone ? &objects[position] : nullptr;
    }
    [[nodiscard]] std::span<const NrbfValue> ValuesOf(const NrbfObject& object) const {
        return std::span(values).subspan(object.first, object.count);
    }
    [[nodiscard]] std::string_view TextOf(const NrbfObject& string) const {
        return {reinterpret_cast<const char*>(stream.data()) + string.first, string.count};
    }
    [[nodiscard]] const NrbfClassLayout& LayoutOf(const NrbfObject& object) const { return layouts[object.detail]; }
    [[nodiscard]] const NrbfArrayInfo& ArrayOf(const NrbfObject& array) const { return arrays[array.detail]; }
    [[nodiscard]] std::span<const NrbfMember> MembersOf(const NrbfClassLayout& layout) const {
        return std::span(members).subspan(layout.firstMember, layout.memberCount);
    }
};

}  // namespace ember::core
