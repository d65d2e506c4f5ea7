#include "core/save/save_encoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>

#include "core/save/nrbf_format.h"
#include "core/save/save_stream_layout.h"

namespace ember::core {

namespace {

using namespace save_layout;

constexpr std::uint32_t kLongestShortNullRun = 255;  // ObjectNullMultiple256 counts in one byte
constexpr std::size_t kFixedPartBytes = 256;         // header, library, SaveData class, array, end
constexpr std::size_t kBytesPerEntity = 40;          // a class-with-id element with a new unit name

// Appends to a buffer that is sized up front and grown only in rare cases, so that writing a
// field is a bounds check and a store rather than a push_back per byte.
class ByteWriter {
public:
    explicit ByteWriter(std::size_t expectedSize) : bytes_(expectedSize), at_(bytes_.data()), end_(at_ + bytes_.size()) {}

    void Byte(std::uint8_t value) {
        Room(1);
        *at_++ = value;
    }
    void Record(NrbfRecordType type) { Byte(static_cast<std::uint8_t>(type)); }
    void Int32(std::int32_t value) {
        Room(4);
        auto bits = static_cast<std::uint32_t>(value);
        if constexpr (std::endian::native == std::endian::big) bits = __builtin_bswap32(bits);
        std::memcpy(at_, &bits, 4);  // one store: byte stores through at_ would each reload at_
        at_ += 4;
    }
    void Raw(std::span<const std::uint8_t> bytes) {
        Room(bytes.size());
        std::memcpy(at_, bytes.data(), bytes.size());
        at_ += bytes.size();
    }
    // Length as a 7-bit varint, low groups first, then the UTF-8 bytes.
    void Text(std::string_view text) {
        constexpr std::size_t kLongestLength = 5;
        Room(kLongestLength + text.size());
        auto length = static_cast<std::uint32_t>(text.size());
        while (length >= 0x80) {
            *at_++ = static_cast<std::uint8_t>(length | 0x80);
            length >>= 7;
        }
        *at_++ = static_cast<std::uint8_t>(length);
        std::memcpy(at_, text.data(), text.size());
        at_ += text.size();
    }

    std::vector<std::uint8_t> Take() {
        bytes_.resize(static_cast<std::size_t>(at_ - bytes_.data()));
        return std::move(bytes_);
    }

private:
    void Room(std::size_t count) {
        if (static_cast<std::size_t>(end_ - at_) < count) Grow(count);
    }
    [[gnu::noinline]] void Grow(std::size_t count) {
        const auto used = static_cast<std::size_t>(at_ - bytes_.data());
        bytes_.resize(std::max(2 * bytes_.size(), used + count));
        at_ = bytes_.data() + used;
        end_ = bytes_.data() + bytes_.size();
    }

    std::vector<std::uint8_t> bytes_;  // all of it is room; [data, at_) is written
    std::uint8_t* at_;
    std::uint8_t* end_;
};

// The id of each name already written, so an equal name becomes a reference. A board holds a
// handful of names: they are kept in place and searched in order, comparing length and last
// byte (unit names differ mostly in their last digits) before the whole text. A long foreign
// array moves to a hash map.
class NameTable {
public:
    [[nodiscard]] std::optional<std::int32_t> Find(std::string_view name) const {
        if (!large_.empty()) {
            const auto it = large_.find(name);
            return it == large_.end() ? std::nullopt : std::optional(it->second);
        }
        for (std::size_t i = 0; i < count_; ++i) {
            const std::string_view known = names_[i];
            if (known.size() == name.size() && (name.empty() || known.back() == name.back()) && known == name) return ids_[i];
        }
        return std::nullopt;
    }

    void Add(std::string_view name, std::int32_t id) {
        if (large_.empty() && count_ < kInPlace) {
            names_[count_] = name;
            ids_[count_++] = id;
            return;
        }
        for (std::size_t i = 0; i < count_; ++i) large_.emplace(names_[i], ids_[i]);
        count_ = 0;
        large_.emplace(name, id);
    }

private:
    static constexpr std::size_t kInPlace = 16;  // names of a full board, if all differ
    std::array<std::string_view, kInPlace> names_;
    std::array<std::int32_t, kInPlace> ids_;
    std::size_t count_ = 0;
    std::unordered_map<std::string_view, std::int32_t> large_;
};

class SaveStreamWriter {
public:
    SaveStreamWriter(const SaveData& data, std::string_view libraryName)
        : data_(data), out_(kFixedPartBytes + kBytesPerEntity * (data.allEntity ? data.allEntity->size() : 0)) {
        WriteHeader(libraryName);
    }

    std::vector<std::uint8_t> Run() {
        WriteRoot();
        if (data_.allEntity) WriteBoard(*data_.allEntity);
        out_.Record(NrbfRecordType::MessageEnd);
        return out_.Take();
    }

private:
    void WriteHeader(std::string_view libraryName) {
        out_.Raw(kStreamStart.Bytes());
        out_.Text(libraryName);
    }

    void WriteRoot() {
        out_.Raw(kSaveDataClass.Bytes());
        out_.Int32(data_.level);
        out_.Int32(data_.levelLoop);
        out_.Int32(data_.globalCurrentLevel);
        out_.Int32(data_.money);
        if (data_.allEntity) {
            out_.Record(NrbfRecordType::MemberReference);
            out_.Int32(kArrayId);
        } else {
            out_.Record(NrbfRecordType::ObjectNull);
        }
    }

    void WriteBoard(const std::vector<std::optional<EntityData>>& entities) {
        out_.Raw(kArrayStart.Bytes());
        out_.Int32(static_cast<std::int32_t>(entities.size()));
        out_.Raw(kArrayElementType.Bytes());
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
        const std::int32_t id = -nextId_++;
        if (entityMetadataId_ == 0) {
            entityMetadataId_ = id;
            out_.Record(NrbfRecordType::ClassWithMembersAndTypes);
            out_.Int32(id);
            out_.Raw(kEntityDataLayout.Bytes());
        } else {
            out_.Record(NrbfRecordType::ClassWithId);
            out_.Int32(id);
            out_.Int32(entityMetadataId_);
        }
        WriteName(entity.entityName);
        out_.Int32(entity.indexInMerge);
    }

    void WriteName(const std::optional<std::string>& name) {
        if (!name) {
            out_.Record(NrbfRecordType::ObjectNull);
            return;
        }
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
