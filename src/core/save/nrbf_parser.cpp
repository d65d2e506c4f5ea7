#include "core/save/nrbf_parser.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <array>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include <fmt/format.h>

#include "core/save/save_limits.h"
#include "core/save/utf8_repair.h"

namespace ember::core {

namespace {

// Reads little-endian fields, never past the end of the bytes.
class ByteCursor {
public:
    explicit ByteCursor(std::span<const std::uint8_t> bytes)
        : begin_(bytes.data()), at_(begin_), end_(begin_ + bytes.size()) {}

    // Where a text returned by ReadText starts, counted from the first byte.
    [[nodiscard]] std::uint32_t OffsetOf(std::string_view text) const {
        return static_cast<std::uint32_t>(reinterpret_cast<const std::uint8_t*>(text.data()) - begin_);
    }

    [[nodiscard]] std::size_t Offset() const { return static_cast<std::size_t>(at_ - begin_); }
    [[nodiscard]] std::size_t Remaining() const { return static_cast<std::size_t>(end_ - at_); }

    bool ReadByte(std::uint8_t& out) {
        if (at_ == end_) return false;
        out = *at_++;
        return true;
    }

    bool ReadInt32(std::int32_t& out) {
        if (end_ - at_ < 4) return false;
        std::uint32_t value = 0;
        std::memcpy(&value, at_, 4);  // one load; the stream is little-endian
        if constexpr (std::endian::native == std::endian::big) value = __builtin_bswap32(value);
        out = static_cast<std::int32_t>(value);
        at_ += 4;
        return true;
    }

    bool Skip(std::size_t count) {
        if (Remaining() < count) return false;
        at_ += count;
        return true;
    }

    bool ReadText(std::size_t count, std::string_view& out) {
        if (Remaining() < count) return false;
        out = std::string_view(reinterpret_cast<const char*>(at_), count);
        at_ += count;
        return true;
    }

private:
    const std::uint8_t* begin_;
    const std::uint8_t* at_;
    const std::uint8_t* end_;
};

// Ids seen so far, each with a small payload. A stream usually defines one or two libraries
// and class layouts, so they are kept in place and searched in order; a hostile stream
// defining thousands moves to a hash map, so lookups never turn quadratic.
class IdIndex {
public:
    [[nodiscard]] std::optional<std::uint32_t> Find(std::int32_t id) const {
        for (std::size_t i = 0; i < count_; ++i) {
            if (ids_[i] == id) return payloads_[i];
        }
        if (large_.empty()) return std::nullopt;
        const auto it = large_.find(id);
        return it == large_.end() ? std::nullopt : std::optional(it->second);
    }

    void Insert(std::int32_t id, std::uint32_t payload) {
        if (count_ < kInPlace) {
            ids_[count_] = id;
            payloads_[count_++] = payload;
            return;
        }
        large_.insert_or_assign(id, payload);
    }

private:
    static constexpr std::size_t kInPlace = 8;
    std::array<std::int32_t, kInPlace> ids_;
    std::array<std::uint32_t, kInPlace> payloads_;
    std::size_t count_ = 0;
    std::unordered_map<std::int32_t, std::uint32_t> large_;  // the ids after the first kInPlace
};

bool IsObjectRecord(NrbfRecordType type) {
    switch (type) {
        case NrbfRecordType::ClassWithId:
        case NrbfRecordType::SystemClassWithMembers:
        case NrbfRecordType::ClassWithMembers:
        case NrbfRecordType::SystemClassWithMembersAndTypes:
        case NrbfRecordType::ClassWithMembersAndTypes:
        case NrbfRecordType::BinaryObjectString:
        case NrbfRecordType::BinaryArray:
        case NrbfRecordType::ArraySinglePrimitive:
        case NrbfRecordType::ArraySingleObject:
        case NrbfRecordType::ArraySingleString:
            return true;
        default:
            return false;
    }
}

// Primitive types a value can have (Null and String name no value of their own).
bool IsValuePrimitive(NrbfPrimitiveType type) {
    const auto code = static_cast<std::uint8_t>(type);
    return code >= 1 && code <= 16 && code != 4;
}

// Bytes of one fixed-size primitive value; 0 for Char and Decimal, whose size varies.
std::size_t FixedPrimitiveSize(NrbfPrimitiveType type) {
    switch (type) {
        case NrbfPrimitiveType::Boolean:
        case NrbfPrimitiveType::Byte:
        case NrbfPrimitiveType::SByte:
            return 1;
        case NrbfPrimitiveType::Int16:
        case NrbfPrimitiveType::UInt16:
            return 2;
        case NrbfPrimitiveType::Int32:
        case NrbfPrimitiveType::UInt32:
        case NrbfPrimitiveType::Single:
            return 4;
        case NrbfPrimitiveType::Int64:
        case NrbfPrimitiveType::UInt64:
        case NrbfPrimitiveType::Double:
        case NrbfPrimitiveType::TimeSpan:
        case NrbfPrimitiveType::DateTime:
            return 8;
        default:
            return 0;
    }
}

bool IsOffsetShape(NrbfArrayShape shape) {
    return shape == NrbfArrayShape::SingleOffset || shape == NrbfArrayShape::JaggedOffset ||
           shape == NrbfArrayShape::RectangularOffset;
}

class Parser {
public:
    Parser(std::span<const std::uint8_t> bytes, NrbfMemberTypeLookup lookup) : in_(bytes), lookup_(lookup) {
        graph_.stream = bytes;
    }

    std::variant<NrbfGraph, SaveError> Run() {
        Reserve();
        if (!ReadHeader() || !ReadRecords() || !IndexObjects() || !CheckReferences()) {
            return std::move(*error_);
        }
        return std::move(graph_);
    }

private:
    // A class or array whose values are being read. No initialisers: the stack is not cleared
    // for every stream, a frame is filled when it opens.
    struct Frame {
        std::int32_t id;
        NrbfObject::Kind kind;
        bool isClass;             // members (some may be primitives read inline) or elements
        std::uint32_t detail;     // as in NrbfObject
        std::uint32_t recordStart;
        std::uint32_t first;      // its first slot in the value table
        std::uint32_t count;      // slots in all
        std::uint32_t next;       // slots filled so far
        std::uint32_t firstMember;  // a class's member types
    };

    // Room for what a file of this size usually holds, so a save file is read without regrowing.
    void Reserve() {
        constexpr std::size_t kBytesPerObject = 16;  // a small class record or string, roughly
        constexpr std::size_t kBytesPerValue = 4;
        constexpr std::size_t kMostReserved = 4096;  // beyond that the vectors grow as usual
        graph_.objects.reserve(std::min(in_.Remaining() / kBytesPerObject, kMostReserved));
        graph_.values.reserve(std::min(in_.Remaining() / kBytesPerValue, kMostReserved));
        graph_.layouts.reserve(4);
        graph_.members.reserve(16);
        graph_.arrays.reserve(2);
    }

    // Failures are rare and far from the hot path: kept out of line so the readers stay small.
    [[gnu::cold, gnu::noinline]] bool Fail(SaveErrorKind kind, std::string reason) {
        error_ = SaveError{kind, fmt::format("byte {}", recordStart_), std::move(reason)};
        return false;
    }
    [[gnu::cold, gnu::noinline]] bool Truncated() { return Fail(SaveErrorKind::Truncated, "the stream ends inside this record"); }

    bool BeginRecord(NrbfRecordType& type) {
        recordStart_ = in_.Offset();
        std::uint8_t code = 0;
        if (!in_.ReadByte(code)) return Fail(SaveErrorKind::Truncated, "the stream ends before its message end record");
        if (++records_ > kMaxSaveRecords) return Fail(SaveErrorKind::TooManyRecords, fmt::format("more than {} records", kMaxSaveRecords));
        type = static_cast<NrbfRecordType>(code);
        return true;
    }

    bool ReadInt(std::int32_t& out) { return in_.ReadInt32(out) || Truncated(); }
    bool ReadByte(std::uint8_t& out) { return in_.ReadByte(out) || Truncated(); }

    bool ReadCount(std::int32_t& out, std::string_view what) {
        if (!ReadInt(out)) return false;
        return out >= 0 || Fail(SaveErrorKind::BadValue, fmt::format("{} {} is negative", what, out));
    }

    // A string with its length as a 7-bit varint of at most five bytes, as .NET writes them.
    bool ReadLengthPrefixed(std::string_view& out) {
        std::uint8_t first = 0;
        if (!ReadByte(first)) return false;
        if (first < 0x80) return in_.ReadText(first, out) || Truncated();  // nearly every text is short
        return ReadLongText(first, out);
    }

    bool ReadLongText(std::uint8_t first, std::string_view& out) {
        std::uint32_t length = first & 0x7Fu;
        for (int shift = 7;; shift += 7) {
            std::uint8_t byte = 0;
            if (!ReadByte(byte)) return false;
            if (shift == 28 && (byte & 0xF8) != 0) return Fail(SaveErrorKind::BadValue, "a string length does not fit in 31 bits");
            length |= std::uint32_t{byte & 0x7Fu} << shift;
            if ((byte & 0x80) == 0) break;
        }
        if (length > kMaxSaveStringBytes) {
            return Fail(SaveErrorKind::StringTooLong, fmt::format("a string of {} bytes is longer than the {} allowed", length,
                                    kMaxSaveStringBytes));
        }
        return in_.ReadText(length, out) || Truncated();
    }

    bool ReadHeader() {
        NrbfRecordType type{};
        if (!BeginRecord(type)) return false;
        if (type != NrbfRecordType::SerializedStreamHeader) {
            return Fail(SaveErrorKind::NotAStream, fmt::format("not a serialization stream: it starts with record type {}",
                                    static_cast<int>(type)));
        }
        std::int32_t headerId = 0, major = 0, minor = 0;
        if (!ReadInt(graph_.rootId) || !ReadInt(headerId) || !ReadInt(major) || !ReadInt(minor)) return false;
        if (major != kNrbfMajorVersion || minor != kNrbfMinorVersion) {
            return Fail(SaveErrorKind::UnsupportedVersion, fmt::format("format version {}.{} is not 1.0", major, minor));
        }
        return true;
    }

    // The records are read in one loop, without recursion: a class or array record opens a frame
    // whose members or elements the following records fill, and the frame closes when it is
    // full. An object's value (its id) goes into the slot of its container when its record starts.
    bool ReadRecords() {
        for (;;) {
            if (depth_ == 0) {
                bool ended = false;
                if (!ReadTopLevelRecord(ended)) return false;
                if (ended) return true;
                continue;
            }
            Frame& frame = frames_[depth_ - 1];
            if (frame.next == frame.count) {
                CloseFrame();
                continue;
            }
            if (frame.isClass) {
                const NrbfTypeInfo& type = graph_.members[frame.firstMember + frame.next].type;
                if (type.binaryType == NrbfBinaryType::Primitive) {
                    recordStart_ = frame.recordStart;  // the value belongs to the class record
                    if (!ReadPrimitive(type.primitive, graph_.values[frame.first + frame.next])) return false;
                    ++frame.next;
                    continue;
                }
            }
            if (!ReadSlotRecord(frame)) return false;
        }
    }

    bool ReadTopLevelRecord(bool& ended) {
        NrbfRecordType type{};
        if (!BeginRecord(type)) return false;
        if (type == NrbfRecordType::MessageEnd) {
            ended = true;
            return true;
        }
        if (type == NrbfRecordType::BinaryLibrary) return ReadLibrary();
        if (!IsObjectRecord(type)) return RejectRecord(type, "at the top level of the stream");
        std::int32_t ignored = 0;
        return StartObject(type, ignored);
    }

    // The record for the next member or element of `frame`. A library record may come first:
    // .NET writes one just before the first object of its library.
    bool ReadSlotRecord(Frame& frame) {
        NrbfRecordType type{};
        if (!BeginRecord(type)) return false;
        const std::size_t slot = frame.first + frame.next;
        switch (type) {
            case NrbfRecordType::BinaryLibrary:
                return ReadLibrary();  // the slot is still to be filled
            case NrbfRecordType::ObjectNull:
                ++frame.next;  // the slot holds null already
                return true;
            case NrbfRecordType::ObjectNullMultiple256:
            case NrbfRecordType::ObjectNullMultiple:
                return ReadNullRun(type, frame);
            case NrbfRecordType::MemberReference:
                ++frame.next;
                graph_.values[slot].kind = NrbfValue::Kind::Object;
                return ReadInt(graph_.values[slot].number);
            case NrbfRecordType::MemberPrimitiveTyped: {
                ++frame.next;
                std::uint8_t code = 0;
                if (!ReadByte(code)) return false;
                const auto primitive = static_cast<NrbfPrimitiveType>(code);
                if (!IsValuePrimitive(primitive)) return Fail(SaveErrorKind::UnknownCode, fmt::format("primitive type {} is not a value type", code));
                return ReadPrimitive(primitive, graph_.values[slot]);
            }
            default: {
                if (!IsObjectRecord(type)) return RejectRecord(type, frame.isClass ? "as a member value" : "as an array element");
                ++frame.next;  // first: the object's own frame may open on top of this one
                std::int32_t id = 0;
                if (!StartObject(type, id)) return false;
                // Field by field: a value assembled on the stack and copied whole stalls on reload.
                graph_.values[slot].kind = NrbfValue::Kind::Object;
                graph_.values[slot].number = id;
                return true;
            }
        }
    }

    bool ReadNullRun(NrbfRecordType type, Frame& frame) {
        if (frame.isClass) return Fail(SaveErrorKind::MisplacedRecord, "a null run outside an array");
        std::uint32_t count = 0;
        if (type == NrbfRecordType::ObjectNullMultiple256) {
            std::uint8_t shortCount = 0;
            if (!ReadByte(shortCount)) return false;
            count = shortCount;  // 0 is read as no nulls at all, as the runtime reads it
        } else {
            std::int32_t longCount = 0;
            if (!ReadCount(longCount, "null run length")) return false;
            count = static_cast<std::uint32_t>(longCount);
        }
        if (count > frame.count - frame.next) {
            recordStart_ = frame.recordStart;
            return Fail(SaveErrorKind::BadValue, fmt::format("a run of {} nulls passes the end of an array of {}", count, frame.count));
        }
        frame.next += count;  // the slots hold null already
        return true;
    }

    // Reads the head of an object record: a string whole, a class or array up to its values,
    // which then come as the following records (or inline, for primitive members).
    bool StartObject(NrbfRecordType type, std::int32_t& id) {
        switch (type) {
            case NrbfRecordType::BinaryObjectString:
                return ReadString(id);
            case NrbfRecordType::BinaryArray:
                return ReadBinaryArray(id);
            case NrbfRecordType::ArraySinglePrimitive:
                return ReadPrimitiveArray(id);
            case NrbfRecordType::ArraySingleObject:
            case NrbfRecordType::ArraySingleString:
                return ReadSingleArray(id);
            default:
                return ReadClass(type, id);
        }
    }

    // The object's values take the next `count` slots of the table, all null until read.
    bool OpenFrame(const NrbfObject& object, bool isClass, std::uint32_t firstMember) {
        if (depth_ == frames_.size()) return Fail(SaveErrorKind::TooDeep, fmt::format("records nested more than {} deep", kMaxSaveNesting));
        Frame& frame = frames_[depth_++];
        frame.id = object.id;
        frame.kind = object.kind;
        frame.detail = object.detail;
        frame.recordStart = object.offset;
        frame.first = static_cast<std::uint32_t>(graph_.values.size());
        frame.count = object.count;
        frame.next = 0;
        frame.firstMember = firstMember;
        frame.isClass = isClass;
        graph_.values.resize(graph_.values.size() + object.count);
        return true;
    }

    void CloseFrame() {
        const Frame& frame = frames_[--depth_];
        NrbfObject& object = graph_.objects.emplace_back();
        object.id = frame.id;
        object.kind = frame.kind;
        object.offset = frame.recordStart;
        object.detail = frame.detail;
        object.first = frame.first;
        object.count = frame.count;
    }

    [[gnu::cold, gnu::noinline]] bool RejectRecord(NrbfRecordType type, std::string_view where) {
        switch (type) {
            case NrbfRecordType::MethodCall:
            case NrbfRecordType::MethodReturn:
                return Fail(SaveErrorKind::MisplacedRecord, "a remote method call record has no place in a save file");
            case NrbfRecordType::SerializedStreamHeader:
                return Fail(SaveErrorKind::MisplacedRecord, "a second stream header");
            default:
                if (static_cast<int>(type) > static_cast<int>(NrbfRecordType::MethodReturn) ||
                    (static_cast<int>(type) > static_cast<int>(NrbfRecordType::ArraySingleString) &&
                     static_cast<int>(type) < static_cast<int>(NrbfRecordType::MethodCall))) {
                    return Fail(SaveErrorKind::UnknownCode, fmt::format("unknown record type {}", static_cast<int>(type)));
                }
                return Fail(SaveErrorKind::MisplacedRecord, fmt::format("record type {} cannot stand {}", static_cast<int>(type), where));
        }
    }

    bool ReadLibrary() {
        std::int32_t id = 0;
        std::string_view name;
        if (!ReadInt(id) || !ReadLengthPrefixed(name)) return false;
        if (libraries_.Find(id)) return Fail(SaveErrorKind::DuplicateId, fmt::format("library id {} is defined twice", id));
        libraries_.Insert(id, 0);
        return true;
    }

    bool RequireLibrary(std::int32_t id) {
        return libraries_.Find(id).has_value() ||
               Fail(SaveErrorKind::UndefinedId, fmt::format("library id {} is used before any library record defines it", id));
    }

    NrbfObject NewObject(NrbfObject::Kind kind) const {
        NrbfObject object;
        object.kind = kind;
        object.offset = static_cast<std::uint32_t>(recordStart_);  // the caller keeps streams under 4 GiB
        return object;
    }

    // Filled in the table field by field: a copy of an object just assembled field by field would
    // read its bytes back before the stores settle, a stall that showed in the profile.
    void Define(const NrbfObject& object) {
        NrbfObject& entry = graph_.objects.emplace_back();
        entry.id = object.id;
        entry.kind = object.kind;
        entry.offset = object.offset;
        entry.detail = object.detail;
        entry.first = object.first;
        entry.count = object.count;
    }

    bool ReadString(std::int32_t& id) {
        NrbfObject object = NewObject(NrbfObject::Kind::String);
        std::string_view text;
        if (!ReadInt(object.id) || !ReadLengthPrefixed(text)) return false;
        object.first = in_.OffsetOf(text);
        object.count = static_cast<std::uint32_t>(text.size());
        id = object.id;
        Define(object);
        return true;
    }

    bool ReadTypeInfo(NrbfTypeInfo& info) {
        switch (info.binaryType) {
            case NrbfBinaryType::Primitive:
            case NrbfBinaryType::PrimitiveArray: {
                std::uint8_t code = 0;
                if (!ReadByte(code)) return false;
                info.primitive = static_cast<NrbfPrimitiveType>(code);
                return IsValuePrimitive(info.primitive) || Fail(SaveErrorKind::UnknownCode, fmt::format("primitive type {} is not a value type", code));
            }
            case NrbfBinaryType::SystemClass:
                return ReadLengthPrefixed(info.className);
            case NrbfBinaryType::Class: {
                std::int32_t library = 0;
                return ReadLengthPrefixed(info.className) && ReadInt(library) && RequireLibrary(library);
            }
            case NrbfBinaryType::String:
            case NrbfBinaryType::Object:
            case NrbfBinaryType::ObjectArray:
            case NrbfBinaryType::StringArray:
                return true;
        }
        return Fail(SaveErrorKind::UnknownCode, fmt::format("unknown binary type {}", static_cast<int>(info.binaryType)));
    }

    // The class name, member names and (for the *AndTypes records) member types of a class record.
    bool ReadLayout(NrbfRecordType type, std::int32_t& id, std::uint32_t& layoutIndex) {
        NrbfClassLayout layout;
        std::int32_t memberCount = 0;
        if (!ReadInt(id) || !ReadLengthPrefixed(layout.name) || !ReadCount(memberCount, "member count")) return false;
        if (static_cast<std::size_t>(memberCount) > kMaxSaveClassMembers) {
            return Fail(SaveErrorKind::TooManyMembers, fmt::format("{} members are more than the {} allowed", memberCount, kMaxSaveClassMembers));
        }
        layout.firstMember = static_cast<std::uint32_t>(graph_.members.size());
        layout.memberCount = static_cast<std::uint32_t>(memberCount);
        for (std::int32_t i = 0; i < memberCount; ++i) {
            if (!ReadLengthPrefixed(graph_.members.emplace_back().name)) return false;
        }
        const bool hasTypes = type == NrbfRecordType::ClassWithMembersAndTypes ||
                              type == NrbfRecordType::SystemClassWithMembersAndTypes;
        if (hasTypes ? !ReadMemberTypes(layout) : !LookUpMemberTypes(layout)) return false;
        const bool hasLibrary =
            type == NrbfRecordType::ClassWithMembersAndTypes || type == NrbfRecordType::ClassWithMembers;
        std::int32_t library = 0;
        if (hasLibrary && (!ReadInt(library) || !RequireLibrary(library))) return false;
        layoutIndex = static_cast<std::uint32_t>(graph_.layouts.size());
        graph_.layouts.push_back(layout);
        layoutsById_.Insert(id, layoutIndex);
        return true;
    }

    // All binary type bytes come first, then the extra information of each, in member order.
    bool ReadMemberTypes(const NrbfClassLayout& layout) {
        const auto members = std::span(graph_.members).subspan(layout.firstMember, layout.memberCount);
        for (NrbfMember& member : members) {
            std::uint8_t code = 0;
            if (!ReadByte(code)) return false;
            member.type.binaryType = static_cast<NrbfBinaryType>(code);
        }
        for (NrbfMember& member : members) {
            if (!ReadTypeInfo(member.type)) return false;
        }
        return true;
    }

    // The record relies on the reader knowing the class, as the runtime does: values of primitive
    // members then stand inline without a type of their own.
    bool LookUpMemberTypes(const NrbfClassLayout& layout) {
        for (NrbfMember& member : std::span(graph_.members).subspan(layout.firstMember, layout.memberCount)) {
            if (!lookup_(layout.name, member.name, member.type)) {
                return Fail(SaveErrorKind::UnexpectedMember, fmt::format("class '{}' carries no member types and has no known member '{}'",
                                        RepairUtf8(layout.name), RepairUtf8(member.name)));
            }
        }
        return true;
    }

    bool ReadClass(NrbfRecordType type, std::int32_t& id) {
        NrbfObject object = NewObject(NrbfObject::Kind::Class);
        if (type == NrbfRecordType::ClassWithId) {
            std::int32_t metadataId = 0;
            if (!ReadInt(object.id) || !ReadInt(metadataId)) return false;
            const auto layout = layoutsById_.Find(metadataId);
            if (!layout) return Fail(SaveErrorKind::UndefinedId, fmt::format("no class record with id {} precedes this one", metadataId));
            object.detail = *layout;
        } else if (!ReadLayout(type, object.id, object.detail)) {
            return false;
        }
        id = object.id;
        const NrbfClassLayout& layout = graph_.layouts[object.detail];
        object.count = layout.memberCount;
        return OpenFrame(object, true, layout.firstMember);
    }

    bool ReadPrimitive(NrbfPrimitiveType type, NrbfValue& value) {
        if (type == NrbfPrimitiveType::Int32) {
            value = {NrbfValue::Kind::Int32, 0};
            return ReadInt(value.number);
        }
        value = {NrbfValue::Kind::OtherPrimitive, static_cast<std::int32_t>(type)};
        if (const std::size_t size = FixedPrimitiveSize(type); size > 0) return in_.Skip(size) || Truncated();
        if (type == NrbfPrimitiveType::Char) return SkipUtf8Char();
        if (type == NrbfPrimitiveType::Decimal) {
            std::string_view text;
            return ReadLengthPrefixed(text);
        }
        return Fail(SaveErrorKind::UnknownCode, fmt::format("primitive type {} is not a value type", static_cast<int>(type)));
    }

    // A Char value is one character in UTF-8; its lead byte tells how many bytes it takes.
    bool SkipUtf8Char() {
        std::uint8_t lead = 0;
        if (!ReadByte(lead)) return false;
        std::size_t more = 0;
        if (lead >= 0x80 && lead < 0xC0) return Fail(SaveErrorKind::BadValue, "a Char value does not start with a UTF-8 lead byte");
        if (lead >= 0xF8) return Fail(SaveErrorKind::BadValue, "a Char value does not start with a UTF-8 lead byte");
        if (lead >= 0xF0) more = 3;
        else if (lead >= 0xE0) more = 2;
        else if (lead >= 0xC0) more = 1;
        return in_.Skip(more) || Truncated();
    }

    bool ClaimArraySlots(std::uint64_t count) {
        if (count > kMaxSaveArraySlots - arraySlots_) {
            return Fail(SaveErrorKind::ArrayTooLarge, fmt::format("arrays with more than {} elements in all", kMaxSaveArraySlots));
        }
        arraySlots_ += static_cast<std::size_t>(count);
        return true;
    }

    bool ReadBinaryArray(std::int32_t& id) {
        NrbfObject object = NewObject(NrbfObject::Kind::BinaryArray);
        NrbfArrayInfo array;
        std::uint8_t shape = 0;
        if (!ReadInt(object.id) || !ReadByte(shape) || !ReadCount(array.rank, "array rank")) return false;
        if (shape > static_cast<std::uint8_t>(NrbfArrayShape::RectangularOffset)) {
            return Fail(SaveErrorKind::UnknownCode, fmt::format("unknown array shape {}", shape));
        }
        array.shape = static_cast<NrbfArrayShape>(shape);
        if (array.rank < 1 || static_cast<std::size_t>(array.rank) > kMaxSaveArrayRank) {
            return Fail(SaveErrorKind::BadValue, fmt::format("array rank {} is not between 1 and {}", array.rank, kMaxSaveArrayRank));
        }
        std::uint64_t elements = 1;
        for (std::int32_t i = 0; i < array.rank; ++i) {
            std::int32_t length = 0;
            if (!ReadCount(length, "array length")) return false;
            elements *= static_cast<std::uint64_t>(length);
            if (elements > kMaxSaveArraySlots) {
                return Fail(SaveErrorKind::ArrayTooLarge, fmt::format("an array of {} elements is more than the {} allowed", elements, kMaxSaveArraySlots));
            }
        }
        if (IsOffsetShape(array.shape)) {
            for (std::int32_t i = 0; i < array.rank; ++i) {
                std::int32_t bound = 0;
                if (!ReadInt(bound)) return false;
                if (i == 0) array.lowerBound = bound;
            }
        }
        std::uint8_t elementType = 0;
        if (!ReadByte(elementType)) return false;
        array.elementType.binaryType = static_cast<NrbfBinaryType>(elementType);
        if (!ReadTypeInfo(array.elementType)) return false;
        id = object.id;
        object.detail = static_cast<std::uint32_t>(graph_.arrays.size());
        graph_.arrays.push_back(array);
        if (array.elementType.binaryType == NrbfBinaryType::Primitive) {
            if (!SkipPrimitives(array.elementType.primitive, elements)) return false;
            Define(object);
            return true;
        }
        if (!ClaimArraySlots(elements)) return false;
        object.count = static_cast<std::uint32_t>(elements);
        return OpenFrame(object, false, 0);
    }

    bool ReadSingleArray(std::int32_t& id) {
        NrbfObject object = NewObject(NrbfObject::Kind::OtherArray);
        std::int32_t length = 0;
        if (!ReadInt(object.id) || !ReadCount(length, "array length") || !ClaimArraySlots(static_cast<std::uint64_t>(length))) {
            return false;
        }
        id = object.id;
        object.count = static_cast<std::uint32_t>(length);
        return OpenFrame(object, false, 0);
    }

    bool ReadPrimitiveArray(std::int32_t& id) {
        NrbfObject object = NewObject(NrbfObject::Kind::OtherArray);
        std::int32_t length = 0;
        std::uint8_t code = 0;
        if (!ReadInt(object.id) || !ReadCount(length, "array length") || !ReadByte(code)) return false;
        const auto primitive = static_cast<NrbfPrimitiveType>(code);
        if (!IsValuePrimitive(primitive)) return Fail(SaveErrorKind::UnknownCode, fmt::format("primitive type {} is not a value type", code));
        id = object.id;
        if (!SkipPrimitives(primitive, static_cast<std::uint64_t>(length))) return false;
        Define(object);
        return true;
    }

    // Primitive elements are never part of a save record: they are checked and stepped over.
    bool SkipPrimitives(NrbfPrimitiveType type, std::uint64_t count) {
        if (count > in_.Remaining()) return Truncated();  // every value takes at least one byte
        if (const std::size_t size = FixedPrimitiveSize(type); size > 0) {
            return in_.Skip(static_cast<std::size_t>(count) * size) || Truncated();
        }
        NrbfValue ignored;
        for (std::uint64_t i = 0; i < count; ++i) {
            if (!ReadPrimitive(type, ignored)) return false;
        }
        return true;
    }

    bool IndexObjects() {
        const auto repeat = graph_.index.Build(graph_.objects.size(), [&](std::size_t i) { return graph_.objects[i].id; });
        if (!repeat) return true;
        // Report the later of the two records: objects are listed in the order their records end.
        const std::int32_t id = graph_.objects[*repeat].id;
        recordStart_ = graph_.objects[*repeat].offset;
        for (const NrbfObject& object : graph_.objects) {
            if (object.id == id) recordStart_ = std::max<std::size_t>(recordStart_, object.offset);
        }
        return Fail(SaveErrorKind::DuplicateId, fmt::format("object id {} is defined twice", id));
    }

    // .NET refuses a stream with a reference that nothing defines, wherever it is; so do we.
    bool CheckReferences() {
        for (const NrbfValue& value : graph_.values) {
            if (value.kind == NrbfValue::Kind::Object && graph_.Find(value.number) == nullptr) {
                error_ = SaveError{SaveErrorKind::UndefinedId, "", fmt::format("object id {} is referenced but no record defines it", value.number)};
                return false;
            }
        }
        return true;
    }

    ByteCursor in_;
    NrbfGraph graph_;
    std::array<Frame, kMaxSaveNesting + 1> frames_;  // top-level objects open the first
    std::size_t depth_ = 0;
    std::size_t recordStart_ = 0;
    std::size_t records_ = 0;
    std::size_t arraySlots_ = 0;
    IdIndex libraries_;
    IdIndex layoutsById_;  // id of a class record with full metadata -> its layout
    NrbfMemberTypeLookup lookup_;
    std::optional<SaveError> error_;
};

}  // namespace

std::variant<NrbfGraph, SaveError> ParseNrbfStream(std::span<const std::uint8_t> bytes, NrbfMemberTypeLookup lookup) {
    if (bytes.size() > UINT32_MAX) return SaveError{SaveErrorKind::FileTooLarge, "", "a stream of 4 GiB or more"};
    return Parser(bytes, lookup).Run();
}

}  // namespace ember::core
