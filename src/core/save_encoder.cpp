/*
 * Builds a SaveData record into one NRBF byte stream in memory. The stream writer's constructor
 * puts down the header and the library, then Run adds the root record, the board array if there is
 * one, and the end mark. Records are only appended and nothing is patched later, so an id has to
 * be settled before a reference to it is written. Units and names draw their ids from one shared
 * counter, which makes the order of the writing steps part of the output.
 */
#include "core/save_encoder.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "core/nrbf_format.h"

namespace ember::core {

namespace {

constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;  // ids of libraries and objects come from one counter
// The root record refers to the array by this id before the array itself is written, so it is
// fixed here and the running counter starts at 4.
constexpr std::int32_t kArrayId = 3;
constexpr std::int32_t kNoHeaderId = -1;
constexpr std::uint32_t kLongestShortNullRun = 255;  // ObjectNullMultiple256 counts in one byte
constexpr std::size_t kFixedPartBytes = 256;         // header, library, SaveData class, array, end
// This only sizes the reservation, and a longer stream still grows the buffer. A later unit takes
// 9 bytes for its class record, 6 plus the text for a new name and 4 for its index, so a ten-byte
// name makes 29.
constexpr std::size_t kBytesPerEntity = 32;          // a class-with-id element with a short new name

class ByteWriter {
public:
    explicit ByteWriter(std::size_t expectedSize) { bytes_.reserve(expectedSize); }

    void Byte(std::uint8_t value) { bytes_.push_back(value); }
    void Record(NrbfRecordType type) { Byte(static_cast<std::uint8_t>(type)); }
    void Int32(std::int32_t value) {
        // Low byte first, whatever the machine's own order. The unsigned copy keeps the shifts
        // free of sign extension: -4 goes out as FC FF FF FF.
        const auto bits = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<std::uint8_t>(bits >> shift));
    }
    // Length as a 7-bit varint, low groups first, then the UTF-8 bytes.
    void Text(std::string_view text) {
        auto length = static_cast<std::uint32_t>(text.size());
        // The high bit says that another length byte follows. A length of 200 gives C8 and then
        // 01; anything below 128 skips the loop and takes one byte.
        while (length >= 0x80) {
            Byte(static_cast<std::uint8_t>(length | 0x80));
            length >>= 7;
        }
        Byte(static_cast<std::uint8_t>(length));
        bytes_.insert(bytes_.end(), text.begin(), text.end());
    }

    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

// The id of each name already written, so an equal name becomes a reference. Boards hold a
// handful of names, so a short vector is searched; a long foreign array moves to a hash map.
class NameTable {
public:
    [[nodiscard]] std::optional<std::int32_t> Find(std::string_view name) const {
        // Once the map is in use it holds all the names, so the vector is no longer searched.
        if (!large_.empty()) {
            const auto it = large_.find(name);
            return it == large_.end() ? std::nullopt : std::optional(it->second);
        }
        for (const auto& [known, id] : small_) {
            if (known == name) return id;
        }
        return std::nullopt;
    }

    void Add(std::string_view name, std::int32_t id) {
        if (large_.empty() && small_.size() < kLinearLimit) {
            small_.emplace_back(name, id);
            return;
        }
        // The 33rd name finds the vector full and copies its 32 entries over first; without that
        // copy, Find would miss the earlier names from here on.
        if (large_.empty()) large_.insert(small_.begin(), small_.end());
        large_.emplace(name, id);
    }

private:
    static constexpr std::size_t kLinearLimit = 32;
    std::vector<std::pair<std::string_view, std::int32_t>> small_;
    std::unordered_map<std::string_view, std::int32_t> large_;
};

// Keeps a reference to the record and views of its name strings, so the record must outlive the
// writer and stay unchanged while it runs.
class SaveStreamWriter {
public:
    SaveStreamWriter(const SaveData& data, std::string_view libraryName)
        : data_(data), out_(kFixedPartBytes + kBytesPerEntity * (data.allEntity ? data.allEntity->size() : 0)) {
        WriteHeader(libraryName);
    }

    // Meant for one call per writer: the header comes from the constructor and Take moves the
    // buffer away, so a second call would produce a stream without its header.
    std::vector<std::uint8_t> Run() {
        WriteRoot();
        if (data_.allEntity) WriteBoard(*data_.allEntity);
        out_.Record(NrbfRecordType::MessageEnd);
        return out_.Take();
    }

private:
    void WriteHeader(std::string_view libraryName) {
        out_.Record(NrbfRecordType::SerializedStreamHeader);
        out_.Int32(kRootId);
        out_.Int32(kNoHeaderId);
        out_.Int32(kNrbfMajorVersion);
        out_.Int32(kNrbfMinorVersion);
        out_.Record(NrbfRecordType::BinaryLibrary);
        out_.Int32(kLibraryId);
        out_.Text(libraryName);
    }

    void WriteRoot() {
        out_.Record(NrbfRecordType::ClassWithMembersAndTypes);
        out_.Int32(kRootId);
        out_.Text("SaveData");
        out_.Int32(5);
        for (std::string_view member : {"level", "levelLoop", "globalCurrentLevel", "money", "allEntity"}) {
            out_.Text(member);
        }
        // The type bytes of all five members come first, then the details in the same member
        // order: a primitive kind for each number, and the class name with its library for the
        // array. The values follow in that order too.
        for (int i = 0; i < 4; ++i) out_.Byte(static_cast<std::uint8_t>(NrbfBinaryType::Primitive));
        out_.Byte(static_cast<std::uint8_t>(NrbfBinaryType::Class));
        for (int i = 0; i < 4; ++i) out_.Byte(static_cast<std::uint8_t>(NrbfPrimitiveType::Int32));
        out_.Text("EntityData[]");
        out_.Int32(kLibraryId);
        out_.Int32(kLibraryId);  // the library of SaveData itself
        out_.Int32(data_.level);
        out_.Int32(data_.levelLoop);
        out_.Int32(data_.globalCurrentLevel);
        out_.Int32(data_.money);
        // This has to agree with the test in Run: a reference without the array record would point
        // at nothing. A list that is present but empty still gets its array, with length 0.
        if (data_.allEntity) {
            out_.Record(NrbfRecordType::MemberReference);
            out_.Int32(kArrayId);
        } else {
            out_.Record(NrbfRecordType::ObjectNull);
        }
    }

    void WriteBoard(const std::vector<std::optional<EntityData>>& entities) {
        out_.Record(NrbfRecordType::BinaryArray);
        out_.Int32(kArrayId);
        out_.Byte(static_cast<std::uint8_t>(NrbfArrayShape::Single));
        out_.Int32(1);  // rank
        out_.Int32(static_cast<std::int32_t>(entities.size()));
        out_.Byte(static_cast<std::uint8_t>(NrbfBinaryType::Class));
        out_.Text("EntityData");
        out_.Int32(kLibraryId);
        // Empty entries are counted and written as one run before the next unit. The length above
        // includes them, so two empty entries, a unit and one more empty entry give length 4, a
        // run of 2, the unit and a single null.
        std::uint32_t nullRun = 0;
        for (const auto& entity : entities) {
            if (!entity) {
                ++nullRun;
                continue;
            }
            WriteNullRun(nullRun);
            nullRun = 0;
            WriteEntity(*entity);
        }
        // Empty entries at the end have no unit after them to trigger the write, and without this
        // call the array would fall short of its stated length.
        WriteNullRun(nullRun);
    }

    void WriteNullRun(std::uint32_t count) {
        if (count == 0) return;
        if (count == 1) {
            out_.Record(NrbfRecordType::ObjectNull);
        } else if (count <= kLongestShortNullRun) {
            out_.Record(NrbfRecordType::ObjectNullMultiple256);
            out_.Byte(static_cast<std::uint8_t>(count));
        } else {
            out_.Record(NrbfRecordType::ObjectNullMultiple);
            out_.Int32(static_cast<std::int32_t>(count));
        }
    }

    void WriteEntity(const EntityData& entity) {
        // Units use the counter's negative and names its plain value: the first unit is -4, its
        // name 5, the next unit -6. The id is taken before the name is written, or these numbers
        // would shift.
        const std::int32_t id = -nextId_++;
        // Zero can mark "no unit yet" because unit ids start at -4. Later units name the first
        // one's id instead of repeating the member list.
        if (entityMetadataId_ == 0) {
            entityMetadataId_ = id;
            out_.Record(NrbfRecordType::ClassWithMembersAndTypes);
            out_.Int32(id);
            out_.Text("EntityData");
            out_.Int32(2);
            out_.Text("entityName");
            out_.Text("indexInMerge");
            out_.Byte(static_cast<std::uint8_t>(NrbfBinaryType::String));
            out_.Byte(static_cast<std::uint8_t>(NrbfBinaryType::Primitive));
            out_.Byte(static_cast<std::uint8_t>(NrbfPrimitiveType::Int32));
            out_.Int32(kLibraryId);
        } else {
            out_.Record(NrbfRecordType::ClassWithId);
            out_.Int32(id);
            out_.Int32(entityMetadataId_);
        }
        WriteName(entity.entityName);
        out_.Int32(entity.indexInMerge);
    }

    void WriteName(const std::optional<std::string>& name) {
        // A missing name uses no id and leaves lastName_ as it was.
        if (!name) {
            out_.Record(NrbfRecordType::ObjectNull);
            return;
        }
        // For names A, B, A the third unit is -8 and refers to name 5; B was the last name, so the
        // counter goes from 9 to 10 and a fourth unit gets -10. For A, A it stays at 7, and a
        // third unit gets -7.
        if (const auto known = names_.Find(*name)) {
            // The runtime's id counter also moves on when it looks up a string it has already
            // written, unless that string was the last one it looked up; the ids after the
            // reference follow the same count, so the bytes stay the runtime's.
            if (lastName_ != std::string_view(*name)) ++nextId_;
            lastName_ = *name;
            out_.Record(NrbfRecordType::MemberReference);
            out_.Int32(*known);
            return;
        }
        const std::int32_t id = nextId_++;
        names_.Add(*name, id);
        lastName_ = *name;
        out_.Record(NrbfRecordType::BinaryObjectString);
        out_.Int32(id);
        out_.Text(*name);
    }

    const SaveData& data_;
    ByteWriter out_;
    std::int32_t nextId_ = kArrayId + 1;
    std::int32_t entityMetadataId_ = 0;  // id of the element that carries the full metadata
    NameTable names_;
    std::optional<std::string_view> lastName_;  // the last name written or referred to
};

}  // namespace

std::vector<std::uint8_t> EncodeSaveData(const SaveData& data, std::string_view libraryName) {
    return SaveStreamWriter(data, libraryName).Run();
}

}  // namespace ember::core
