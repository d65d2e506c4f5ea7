#pragma once
// The fixed parts of the stream the game's save files hold, as our writer lays them out and as
// the .NET runtime writes the game's value types: the header and library record, the SaveData
// class record, the array record and the EntityData metadata. The writer copies them whole; the
// direct reader (save_direct_reader.h) compares them whole.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/save/nrbf_format.h"

namespace ember::core::save_layout {

inline constexpr std::int32_t kRootId = 1;
inline constexpr std::int32_t kLibraryId = 2;  // ids of libraries and objects come from one counter
inline constexpr std::int32_t kArrayId = 3;
inline constexpr std::int32_t kNoHeaderId = -1;

// Bytes known when the program is built: the parts of the stream that never change are laid
// out once by the compiler.
class FixedBytes {
public:
    constexpr FixedBytes& Byte(std::uint8_t value) {
        bytes_[size_++] = value;
        return *this;
    }
    template <typename Enum>
    constexpr FixedBytes& Code(Enum value) {
        return Byte(static_cast<std::uint8_t>(value));
    }
    constexpr FixedBytes& Int32(std::int32_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<std::uint8_t>(bits >> shift));
        return *this;
    }
    constexpr FixedBytes& Text(std::string_view text) {  // short texts only: a one-byte length
        Byte(static_cast<std::uint8_t>(text.size()));
        for (const char c : text) Byte(static_cast<std::uint8_t>(c));
        return *this;
    }
    [[nodiscard]] constexpr std::span<const std::uint8_t> Bytes() const { return std::span(bytes_).first(size_); }

private:
    std::array<std::uint8_t, 128> bytes_{};
    std::size_t size_ = 0;
};

// Header and the library record up to its name.
inline constexpr FixedBytes kStreamStart = FixedBytes()
                                               .Code(NrbfRecordType::SerializedStreamHeader)
                                               .Int32(kRootId)
                                               .Int32(kNoHeaderId)
                                               .Int32(kNrbfMajorVersion)
                                               .Int32(kNrbfMinorVersion)
                                               .Code(NrbfRecordType::BinaryLibrary)
                                               .Int32(kLibraryId);

// The SaveData class record up to its member values: names, types, library.
inline constexpr FixedBytes kSaveDataClass = FixedBytes()
                                                 .Code(NrbfRecordType::ClassWithMembersAndTypes)
                                                 .Int32(kRootId)
                                                 .Text("SaveData")
                                                 .Int32(5)
                                                 .Text("level")
                                                 .Text("levelLoop")
                                                 .Text("globalCurrentLevel")
                                                 .Text("money")
                                                 .Text("allEntity")
                                                 .Code(NrbfBinaryType::Primitive)
                                                 .Code(NrbfBinaryType::Primitive)
                                                 .Code(NrbfBinaryType::Primitive)
                                                 .Code(NrbfBinaryType::Primitive)
                                                 .Code(NrbfBinaryType::Class)
                                                 .Code(NrbfPrimitiveType::Int32)
                                                 .Code(NrbfPrimitiveType::Int32)
                                                 .Code(NrbfPrimitiveType::Int32)
                                                 .Code(NrbfPrimitiveType::Int32)
                                                 .Text("EntityData[]")
                                                 .Int32(kLibraryId)
                                                 .Int32(kLibraryId);  // the library of SaveData itself

// The array record around its length: single-dimensional, elements of class EntityData.
inline constexpr FixedBytes kArrayStart = FixedBytes()
                                              .Code(NrbfRecordType::BinaryArray)
                                              .Int32(kArrayId)
                                              .Code(NrbfArrayShape::Single)
                                              .Int32(1);  // rank
inline constexpr FixedBytes kArrayElementType =
    FixedBytes().Code(NrbfBinaryType::Class).Text("EntityData").Int32(kLibraryId);

// The EntityData metadata after the first element's id.
inline constexpr FixedBytes kEntityDataLayout = FixedBytes()
                                                    .Text("EntityData")
                                                    .Int32(2)
                                                    .Text("entityName")
                                                    .Text("indexInMerge")
                                                    .Code(NrbfBinaryType::String)
                                                    .Code(NrbfBinaryType::Primitive)
                                                    .Code(NrbfPrimitiveType::Int32)
                                                    .Int32(kLibraryId);

}  // namespace ember::core::save_layout
