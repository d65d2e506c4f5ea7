#pragma once
// A general reader of [MS-NRBF] serialization streams: it reads the records one after another
// (header first, then objects and libraries in any order, up to the message end) into an object
// table, without assuming ids, library names or a particular layout. It checks the stream's
// structure only; whether the objects form a save record is for the caller to decide.
#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

#include "core/save/nrbf_graph.h"
#include "core/save/save_error.h"

namespace ember::core {

/// The declared type of `member` of the class `className`, for class records that carry no
/// member types (ClassWithMembers, SystemClassWithMembers): as with the .NET runtime, the reader
/// must know the class to read its values. Returns false for a class or member it does not know.
using NrbfMemberTypeLookup = bool (*)(std::string_view className, std::string_view member, NrbfTypeInfo& type);

/// Parses a whole stream. Bytes after the message end record are ignored, as the .NET runtime
/// ignores them. Errors name the byte offset of the offending record. Every count and length is
/// bounded (save_limits.h), so hostile input costs little time and memory. Method call and return
/// records, unknown record types, duplicate ids and references to ids that no record defines
/// are errors. Member types of untyped class records come from `lookup`. The graph refers into
/// `bytes`.
[[nodiscard]] std::variant<NrbfGraph, SaveError> ParseNrbfStream(std::span<const std::uint8_t> bytes,
                                                                 NrbfMemberTypeLookup lookup);

}  // namespace ember::core
