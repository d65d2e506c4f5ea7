#pragma once
// Why a save file or its JSON form could not be read. A bad file is data, not a bug: it is
// reported to the caller, never thrown and never a crash.
#include <string>

namespace ember::core {

/// What kind of fault it is, for callers and tests to tell faults apart; `reason` says it in words.
enum class SaveErrorKind {
    // The file on disk.
    Unreadable,          // the file could not be read
    NotSaved,            // the file could not be written, or did not read back
    FileTooLarge,        // more bytes than a save file may hold
    // The serialization stream.
    Truncated,           // the stream ends inside a record or before its message end
    NotAStream,          // it does not start with a stream header
    UnsupportedVersion,  // a format version other than 1.0
    UnknownCode,         // an unknown record type, binary type, primitive type or array shape
    MisplacedRecord,     // a record where none of its type may stand
    DuplicateId,         // an object or library id defined twice
    UndefinedId,         // an object, library or class id that no record defines
    BadValue,            // a negative count, a bad string length or Char, a null run past its array
    TooManyRecords,
    TooDeep,             // records nested deeper than allowed
    StringTooLong,
    ArrayTooLarge,       // one array, or all of them together, hold more elements than allowed
    TooManyMembers,
    // The record the stream or the JSON holds.
    ForeignType,         // a type that is not part of a save record
    MissingMember,
    DuplicateMember,
    UnexpectedMember,    // a member or field the record does not have
    WrongType,           // a value of another type or shape than the record's
    OutOfRange,          // a number outside the range of its field
    NotJson,             // the text is not JSON at all
};

struct SaveError {
    SaveErrorKind kind;
    std::string where;   // "byte 209", "allEntity[2].indexInMerge", a file path; may be empty
    std::string reason;  // what is wrong there, in a few plain words

    /// "where: reason", or just the reason when there is no place to name.
    [[nodiscard]] std::string Text() const { return where.empty() ? reason : where + ": " + reason; }
};

}  // namespace ember::core
