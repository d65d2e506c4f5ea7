/*
 * Appends the bytes of a stream to one growing buffer through methods that return the builder, so
 * a test reads as a chain of records. The record methods put a type code first and then their
 * fields through Byte, Int32 and Text. A class record takes MemberDecl values, which Class spreads
 * over separate runs of names, type codes and extra type data. Nothing is checked or patched
 * afterwards: declared counts, ids and the values that must follow are the caller's to keep
 * consistent, or to break on purpose. Bytes gives the result to the decoder.
 */
#pragma once
// Builds [MS-NRBF] streams record by record, independently of the game's writer, so tests can
// lay out the same save record in the many ways other writers may: other ids and library names,
// references forward and back, null runs, untyped records, hostile lengths.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/save/nrbf_format.h"

namespace ember::core::test {

/// A member of a class record: its name and declared type.
struct MemberDecl {
    // Not explicit, so that a braced name such as {"level"} converts to a whole declaration. With
    // only a name given, the member is a Primitive of type Int32; records written without member
    // types ignore that default.
    MemberDecl(std::string memberName, NrbfBinaryType memberType = NrbfBinaryType::Primitive,
               NrbfPrimitiveType memberPrimitive = NrbfPrimitiveType::Int32, std::string memberClass = {},
               std::int32_t memberLibrary = 0)
        : name(std::move(memberName)),
          type(memberType),
          primitive(memberPrimitive),
          className(std::move(memberClass)),
          libraryId(memberLibrary) {}

    std::string name;
    NrbfBinaryType type;
    NrbfPrimitiveType primitive;  // for Primitive
    std::string className;        // for Class and SystemClass
    std::int32_t libraryId;       // for Class
};

inline MemberDecl Int32Member(std::string name) { return {std::move(name)}; }
inline MemberDecl StringMember(std::string name) { return {std::move(name), NrbfBinaryType::String}; }
inline MemberDecl ClassMember(std::string name, std::string className, std::int32_t libraryId) {
    return {std::move(name), NrbfBinaryType::Class, NrbfPrimitiveType::None, std::move(className), libraryId};
}

class StreamBuilder {
public:
    StreamBuilder& Byte(std::uint8_t value) {
        bytes_.push_back(value);
        return *this;
    }
    StreamBuilder& Record(NrbfRecordType type) { return Byte(static_cast<std::uint8_t>(type)); }
    // Writes the low byte first, so 256 becomes 00 01 00 00. The value is made unsigned before
    // shifting, which gives negative ids and lengths their two's complement bytes: -1 becomes FF
    // FF FF FF.
    StreamBuilder& Int32(std::int32_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<std::uint8_t>(bits >> shift));
        return *this;
    }
    StreamBuilder& Ints(std::initializer_list<std::int32_t> values) {
        for (std::int32_t value : values) Int32(value);
        return *this;
    }
    // Prefixes the text with its length in bytes, not characters, seven bits to a byte with the
    // lowest group first and the high bit set while more follow. A length of 300 gives AC 02: 300
    // & 0x7F is 44, marked as 0xAC, and 300 >> 7 is 2. The loop runs at least once, so an empty
    // text still gets its zero length byte.
    StreamBuilder& Text(std::string_view text) {
        auto length = static_cast<std::uint32_t>(text.size());
        do {
            const auto low = static_cast<std::uint8_t>(length & 0x7F);
            length >>= 7;
            Byte(length != 0 ? static_cast<std::uint8_t>(low | 0x80) : low);
        } while (length != 0);
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        return *this;
    }

    // Takes 17 bytes, one for the type and four for each of four integers, so the record after it
    // starts at byte 17. The decoder tests count on that offset.
    StreamBuilder& Header(std::int32_t rootId, std::int32_t major = 1, std::int32_t minor = 0) {
        return Record(NrbfRecordType::SerializedStreamHeader).Int32(rootId).Int32(-1).Int32(major).Int32(minor);
    }
    StreamBuilder& Library(std::int32_t id, std::string_view name) {
        return Record(NrbfRecordType::BinaryLibrary).Int32(id).Text(name);
    }

    /// Any class record but ClassWithId; the member values must follow. The types are written
    /// for the *AndTypes records only, the library id for the non-system ones only.
    StreamBuilder& Class(NrbfRecordType type, std::int32_t id, std::string_view name,
                         const std::vector<MemberDecl>& members, std::int32_t libraryId = 0) {
        // The member count comes from the list itself, so it agrees with the names written next. A
        // test that needs a wrong count has to write the record by hand.
        Record(type).Int32(id).Text(name).Int32(static_cast<std::int32_t>(members.size()));
        for (const MemberDecl& member : members) Text(member.name);
        if (type == NrbfRecordType::ClassWithMembersAndTypes || type == NrbfRecordType::SystemClassWithMembersAndTypes) {
            // The format puts the type codes of the whole list before the first piece of extra
            // type data, so these two loops can't be merged into one.
            for (const MemberDecl& member : members) Byte(static_cast<std::uint8_t>(member.type));
            for (const MemberDecl& member : members) TypeInfo(member);
        }
        if (type == NrbfRecordType::ClassWithMembersAndTypes || type == NrbfRecordType::ClassWithMembers) {
            Int32(libraryId);
        }
        return *this;
    }

    /// The SaveData class as the runtime declares it; the five values must follow.
    StreamBuilder& SaveDataClass(std::int32_t id, std::int32_t libraryId) {
        return Class(NrbfRecordType::ClassWithMembersAndTypes, id, "SaveData", SaveDataMembers(libraryId), libraryId);
    }
    static std::vector<MemberDecl> SaveDataMembers(std::int32_t libraryId) {
        return {Int32Member("level"), Int32Member("levelLoop"), Int32Member("globalCurrentLevel"),
                Int32Member("money"), ClassMember("allEntity", "EntityData[]", libraryId)};
    }

    /// The EntityData class with full metadata; a name record and an Int32 must follow.
    StreamBuilder& EntityClass(std::int32_t id, std::int32_t libraryId) {
        return Class(NrbfRecordType::ClassWithMembersAndTypes, id, "EntityData",
                     {StringMember("entityName"), Int32Member("indexInMerge")}, libraryId);
    }
    // Borrows the names and types of the class record whose own id is metadataId, so the values
    // that follow must come in that record's member order.
    StreamBuilder& EntityWithId(std::int32_t id, std::int32_t metadataId) {
        return Record(NrbfRecordType::ClassWithId).Int32(id).Int32(metadataId);
    }

    /// A single-dimensional BinaryArray of EntityData; `length` element records must follow.
    StreamBuilder& EntityArray(std::int32_t id, std::int32_t length, std::int32_t libraryId,
                               std::string_view elementType = "EntityData") {
        // The fields are id, shape, rank 1, the one length, the element type code and then the
        // class name and library that this code calls for. A single-dimensional array has no lower
        // bound field. With the default element type the record takes 30 bytes.
        return Record(NrbfRecordType::BinaryArray)
            .Int32(id)
            .Byte(static_cast<std::uint8_t>(NrbfArrayShape::Single))
            .Int32(1)
            .Int32(length)
            .Byte(static_cast<std::uint8_t>(NrbfBinaryType::Class))
            .Text(elementType)
            .Int32(libraryId);
    }

    StreamBuilder& String(std::int32_t id, std::string_view text) {
        return Record(NrbfRecordType::BinaryObjectString).Int32(id).Text(text);
    }
    StreamBuilder& Ref(std::int32_t id) { return Record(NrbfRecordType::MemberReference).Int32(id); }
    StreamBuilder& Null() { return Record(NrbfRecordType::ObjectNull); }
    // One record stands for `count` array elements, so a run uses up that many of the array's
    // declared length. The count is a single byte, which makes 255 the longest run here; NullsLong
    // takes longer ones.
    StreamBuilder& Nulls256(std::uint8_t count) { return Record(NrbfRecordType::ObjectNullMultiple256).Byte(count); }
    StreamBuilder& NullsLong(std::int32_t count) { return Record(NrbfRecordType::ObjectNullMultiple).Int32(count); }
    // Carries its own type code, as a value in an Object slot needs. A member declared as a
    // primitive Int32 takes the bare four bytes of Int32 instead.
    StreamBuilder& BoxedInt32(std::int32_t value) {
        return Record(NrbfRecordType::MemberPrimitiveTyped).Byte(static_cast<std::uint8_t>(NrbfPrimitiveType::Int32)).Int32(value);
    }
    StreamBuilder& End() { return Record(NrbfRecordType::MessageEnd); }

    // Refers to the builder's own buffer, so it must not outlive the builder, and a later append
    // changes what it shows.
    [[nodiscard]] const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    // Writes what a type code needs beyond itself: a primitive code, a class name, or a class name
    // with its library id. Codes such as String and Object need nothing, and a byte written for
    // them would shift the rest of the record.
    void TypeInfo(const MemberDecl& member) {
        switch (member.type) {
            case NrbfBinaryType::Primitive:
            case NrbfBinaryType::PrimitiveArray:
                Byte(static_cast<std::uint8_t>(member.primitive));
                break;
            case NrbfBinaryType::SystemClass:
                Text(member.className);
                break;
            case NrbfBinaryType::Class:
                Text(member.className).Int32(member.libraryId);
                break;
            default:
                break;
        }
    }

    std::vector<std::uint8_t> bytes_;
};

}  // namespace ember::core::test
