/*
 * Checks the decoder from both sides: streams that must give an exact SaveData, and streams that
 * must give a SaveError of a given kind, often at a given place. Most inputs are laid out by
 * StreamBuilder in tables of cases, each with a function that fills an empty builder; the others
 * come from the runtime fixtures or from the encoder. Expected positions are byte offsets into the
 * built stream, so they depend on the exact size of what SavePrefix and the builder write.
 * Changing a name or a field there moves them.
 */
#include "core/save/save_decoder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/save/nrbf_stream_builder.h"
#include "core/save/save_encoder.h"
#include "core/save/save_json.h"
#include "core/save/save_limits.h"
#include "core/save/save_test_files.h"

namespace ember::core {
namespace {

using test::ClassMember;
using test::Int32Member;
using test::MemberDecl;
using test::StreamBuilder;
using test::StringMember;

using Board = std::vector<std::optional<EntityData>>;

// Takes the numbers in the order in which SaveDataClass declares them, so the first four arguments
// can be compared directly with a case's Ints. A board of nullopt means that the array itself is
// null, which differs from a board with no cells.
SaveData Record(std::int32_t level, std::int32_t loop, std::int32_t global, std::int32_t money,
                std::optional<Board> board) {
    SaveData data;
    data.level = level;
    data.levelLoop = loop;
    data.globalCurrentLevel = global;
    data.money = money;
    data.allEntity = std::move(board);
    return data;
}

// Turns either outcome into text for failure messages, so a wrong value can be read as JSON and an
// unexpected error by its own words.
std::string Show(const std::variant<SaveData, SaveError>& result) {
    if (const auto* error = std::get_if<SaveError>(&result)) return "error: " + error->Text();
    return SaveDataToJsonText(std::get<SaveData>(result));
}

TEST(SaveDecoder, EveryRuntimeFixtureReadsToItsJsonValue) {
    const auto files = test::SaveFixtureFiles();
    // Without this check an empty or misplaced fixture folder would let the loop below pass
    // without testing anything.
    ASSERT_FALSE(files.empty()) << "no fixtures in " << test::SaveFixtureFolder();
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        // replace_extension changes the path in place, so it works on a copy; `file` must keep its
        // own extension for the read of the binary below.
        const auto expected = SaveDataFromJsonText(test::ReadText(std::filesystem::path(file).replace_extension(".json")));
        // The message after << is evaluated only when the assertion fails, so std::get<SaveError>
        // isn't reached when the JSON was read well.
        ASSERT_TRUE(std::holds_alternative<SaveData>(expected)) << std::get<SaveError>(expected).Text();
        const auto decoded = DecodeSaveData(test::ReadBytes(file));
        ASSERT_TRUE(std::holds_alternative<SaveData>(decoded)) << Show(decoded);
        EXPECT_EQ(std::get<SaveData>(decoded), std::get<SaveData>(expected)) << Show(decoded);
    }
}

// The same kind of record laid out as other writers may lay it out.
TEST(SaveDecoder, ReadsOtherLayoutsOfTheFormat) {
    struct Case {
        const char* name;
        std::function<void(StreamBuilder&)> build;
        SaveData want;
    };
    const Case cases[] = {
        {"class elements after the array, reached by forward references; other ids and library",
         [](StreamBuilder& s) {
             // The root id in the header is 10, so the decoder can't take the root to be object 1.
             s.Header(10).Library(77, "Some.Other.Library, Version=9.9.9.9, Culture=neutral, PublicKeyToken=null");
             s.SaveDataClass(10, 77).Ints({4, 2, 9, -1}).Ref(500);
             // The five slots are a reference, one null, a run of two nulls and a reference: 1 + 1
             // + 2 + 1. Objects 20 and 21 aren't defined yet at this point.
             s.EntityArray(500, 5, 77).Ref(20).Null().Nulls256(2).Ref(21);
             s.EntityClass(20, 77).String(30, "DragonLVL2").Int32(4);
             s.EntityWithId(21, 20).Ref(30).Int32(5);
             s.End();
         },
         Record(4, 2, 9, -1, Board{EntityData{"DragonLVL2", 4}, {}, {}, {}, EntityData{"DragonLVL2", 5}})},
        {"elements defined before the root, reached by backward references, one of them twice",
         [](StreamBuilder& s) {
             s.Header(3).Library(1, "L");
             s.EntityClass(8, 1).String(9, "MonsterLVL7").Int32(1);
             // Object 7 takes its members from object 8, defined just before it. Its null name
             // must come out as nullopt, not as an empty string.
             s.EntityWithId(7, 8).Null().Int32(2);
             s.SaveDataClass(3, 1).Ints({1, 1, 1, 5}).Ref(4);
             // Both references to 8 must give a full element, so the second and third cells are
             // equal values.
             s.EntityArray(4, 3, 1).Ref(7).Ref(8).Ref(8);
             s.End();
         },
         Record(1, 1, 1, 5, Board{EntityData{std::nullopt, 2}, EntityData{"MonsterLVL7", 1}, EntityData{"MonsterLVL7", 1}})},
        {"a name that refers forward to a string defined at the end",
         [](StreamBuilder& s) {
             s.Header(1).Library(2, "L").SaveDataClass(1, 2).Ints({1, 1, 1, 0}).Ref(3);
             s.EntityArray(3, 1, 2).EntityClass(-4, 2).Ref(99).Int32(16);
             // The string comes after the array that holds its user, so the name can't be settled
             // while the element is being read.
             s.String(99, "Late").End();
         },
         Record(1, 1, 1, 0, Board{EntityData{"Late", 16}})},
        {"inline value-type elements, a second library declared just before its first class",
         [](StreamBuilder& s) {
             s.Header(1).Library(2, "A").SaveDataClass(1, 2).Ints({2, 3, 4, 5}).Ref(3);
             // The library record sits among the elements without taking a slot: X, the run of one
             // null and the last entity make up the three.
             s.EntityArray(3, 3, 2).Library(5, "B").EntityClass(-4, 5).String(6, "X").Int32(1);
             s.NullsLong(1).EntityWithId(-7, -4).Ref(6).Int32(3);
             s.End();
         },
         Record(2, 3, 4, 5, Board{EntityData{"X", 1}, {}, EntityData{"X", 3}})},
        {"members in another order, and one our types lack, which is skipped",
         [](StreamBuilder& s) {
             s.Header(1).Library(2, "L");
             s.Class(NrbfRecordType::ClassWithMembersAndTypes, 1, "SaveData",
                     {ClassMember("allEntity", "EntityData[]", 2), Int32Member("money"), StringMember("nickname"),
                      Int32Member("level"), Int32Member("globalCurrentLevel"), Int32Member("levelLoop")},
                     2);
             // The values follow the declared order: board, money 70, the skipped nickname, level
             // 7, globalCurrentLevel 17, levelLoop 2. The decoder has to match by name, since
             // reading by position would mix these up.
             s.Ref(3).Int32(70).String(9, "ignored").Ints({7, 17, 2});
             s.EntityArray(3, 1, 2).Class(NrbfRecordType::ClassWithMembersAndTypes, 4, "EntityData",
                                          {Int32Member("indexInMerge"), StringMember("entityName")}, 2);
             s.Int32(9).String(5, "DragonLVL1").End();
         },
         Record(7, 2, 17, 70, Board{EntityData{"DragonLVL1", 9}})},
        {"records without member types, read with the types of our classes",
         [](StreamBuilder& s) {
             s.Header(1).Library(2, "L");
             s.Class(NrbfRecordType::ClassWithMembers, 1, "SaveData",
                     {{"level"}, {"levelLoop"}, {"globalCurrentLevel"}, {"money"}, {"allEntity"}}, 2);
             // With no types in the record, nothing in the stream says that these are four-byte
             // integers; a wrong guess at their width would misread everything after them.
             s.Ints({1, 2, 3, 4}).Ref(3);
             s.EntityArray(3, 2, 2).Class(NrbfRecordType::SystemClassWithMembers, 4, "EntityData",
                                          {{"entityName"}, {"indexInMerge"}});
             // The second element builds on metadata that had no types either, so the types found
             // for object 4 have to serve object 6 as well.
             s.String(5, "MonsterLVL3").Int32(9).EntityWithId(6, 4).Ref(5).Int32(10).End();
         },
         Record(1, 2, 3, 4, Board{EntityData{"MonsterLVL3", 9}, EntityData{"MonsterLVL3", 10}})},
        {"a system class root with object-typed members",
         [](StreamBuilder& s) {
             s.Header(1).Library(2, "L");
             std::vector<MemberDecl> members = StreamBuilder::SaveDataMembers(2);
             // An Object slot holds a record rather than bare bytes, hence BoxedInt32 for the
             // fourth value below.
             members[3].type = NrbfBinaryType::Object;  // money, boxed
             // SystemClass is followed by a class name but no library id, unlike the Class type
             // that SaveDataMembers gives this member.
             members[4] = {"allEntity", NrbfBinaryType::SystemClass, NrbfPrimitiveType::None, "EntityData[]"};
             s.Class(NrbfRecordType::SystemClassWithMembersAndTypes, 1, "SaveData", members);
             s.Ints({1, 2, 3}).BoxedInt32(4).Null().End();
         },
         Record(1, 2, 3, 4, std::nullopt)},
        {"runs of nulls in both lengths, an empty run, a lone null last",
         [](StreamBuilder& s) {
             s.Header(1).Library(2, "L").SaveDataClass(1, 2).Ints({1, 1, 1, 1}).Ref(3);
             // The slots add up to 255 + 0 + 1 + 300 + 1 + 1 = 558, so the two entities land at
             // indices 255 and 556. The empty run must take no slot, or both would shift.
             s.EntityArray(3, 558, 2).Nulls256(255).NullsLong(0).EntityClass(4, 2).String(5, "A").Int32(256);
             s.NullsLong(300).EntityWithId(6, 4).Ref(5).Int32(557).Null().End();
         },
         [] {
             Board board(558);
             board[255] = EntityData{"A", 256};
             board[556] = EntityData{"A", 557};
             return Record(1, 1, 1, 1, board);
         }()},
        {"an offset array counted from 0",
         [](StreamBuilder& s) {
             s.Header(1).Library(2, "L").SaveDataClass(1, 2).Ints({1, 1, 1, 1}).Ref(3);
             s.Record(NrbfRecordType::BinaryArray).Int32(3).Byte(static_cast<std::uint8_t>(NrbfArrayShape::SingleOffset));
             // Rank 1, length 1 and lower bound 0. The lower bound is the field that the plain
             // Single shape lacks.
             s.Ints({1, 1, 0}).Byte(static_cast<std::uint8_t>(NrbfBinaryType::Class)).Text("EntityData").Int32(2);
             s.EntityClass(4, 2).String(5, "A").Int32(7).End();
         },
         Record(1, 1, 1, 1, Board{EntityData{"A", 7}})},
        {"every element with its own library and full class record",
         [](StreamBuilder& s) {
             // Twelve pairs of library and class record give ids 100 to 111 and 200 to 211, with
             // no metadata shared between the elements.
             s.Header(1).Library(2, "L").SaveDataClass(1, 2).Ints({1, 1, 1, 1}).Ref(3).EntityArray(3, 12, 2);
             for (std::int32_t i = 0; i < 12; ++i) {
                 s.Library(100 + i, "Lib" + std::to_string(i)).EntityClass(200 + i, 100 + i);
                 s.String(300 + i, "U" + std::to_string(i)).Int32(i);
             }
             // Stands after the array's twelve elements, so it is an object of its own that
             // nothing refers to; it must be read without changing the board.
             s.EntityWithId(400, 211).Ref(300).Int32(99);  // metadata of the last full record
             s.End();
         },
         [] {
             Board board;
             for (std::int32_t i = 0; i < 12; ++i) board.push_back(EntityData{"U" + std::to_string(i), i});
             return Record(1, 1, 1, 1, board);
         }()},
        {"bytes after the message end are left alone, as the runtime leaves them",
         [](StreamBuilder& s) {
             s.Header(1).Library(2, "L").SaveDataClass(1, 2).Ints({1, 1, 1, 1}).Null().End();
             // Neither byte may be read as a further record; the first isn't a record type at all.
             s.Byte(0xFF).Byte(0x00);
         },
         Record(1, 1, 1, 1, std::nullopt)},
    };
    for (const Case& c : cases) {
        StreamBuilder stream;
        c.build(stream);
        const auto result = DecodeSaveData(stream.Bytes());
        // ASSERT leaves the whole test, so the first layout that fails to decode hides the cases
        // after it. A mere difference in value lets the loop go on.
        ASSERT_TRUE(std::holds_alternative<SaveData>(result)) << c.name << ": " << Show(result);
        EXPECT_EQ(std::get<SaveData>(result), c.want) << c.name << ": " << Show(result);
    }
}

// Start of a well-formed stream up to the SaveData values, for cases that vary what follows.
StreamBuilder SavePrefix() {
    // Takes 139 bytes: 17 for the header, 7 for the library and 115 for the class with its four
    // integers. The next byte must start the value of allEntity. A reference there takes 5 bytes,
    // so an array after it starts at 144, and its first element at 174.
    StreamBuilder s;
    s.Header(1).Library(2, "L").SaveDataClass(1, 2).Ints({1, 1, 1, 1});
    return s;
}

TEST(SaveDecoder, RejectsMalformedStreamsWithTheReason) {
    struct Case {
        const char* name;
        std::function<void(StreamBuilder&)> build;
        // Either a byte offset, for trouble in the stream itself, or the path of a member, for a
        // value that doesn't fit SaveData. Left empty, the place isn't compared.
        std::string where;
        SaveErrorKind kind;
    };
    const Case cases[] = {
        {"empty", [](StreamBuilder&) {}, "byte 0", SaveErrorKind::Truncated},
        {"no header", [](StreamBuilder& s) { s.End(); }, "byte 0", SaveErrorKind::NotAStream},
        {"version 2.0", [](StreamBuilder& s) { s.Header(1, 2, 0).End(); }, "byte 0", SaveErrorKind::UnsupportedVersion},
        {"unknown record type", [](StreamBuilder& s) { s.Header(1).Byte(42); }, "byte 17", SaveErrorKind::UnknownCode},
        {"method call", [](StreamBuilder& s) { s.Header(1).Byte(21); }, "byte 17", SaveErrorKind::MisplacedRecord},
        {"null at the top level", [](StreamBuilder& s) { s.Header(1).Null(); }, "byte 17", SaveErrorKind::MisplacedRecord},
        {"no message end", [](StreamBuilder& s) { s = SavePrefix(); s.Null(); }, "byte 140", SaveErrorKind::Truncated},
        {"a type of another program",
         [](StreamBuilder& s) { s.Header(1).Library(2, "L").Class(NrbfRecordType::ClassWithMembers, 1, "Evil", {}, 2).End(); },
         "", SaveErrorKind::ForeignType},
        {"root is a string", [](StreamBuilder& s) { s.Header(1).String(1, "x").End(); }, "", SaveErrorKind::WrongType},
        {"root id undefined", [](StreamBuilder& s) { s.Header(5).String(1, "x").End(); }, "", SaveErrorKind::UndefinedId},
        {"missing member",
         [](StreamBuilder& s) {
             auto members = StreamBuilder::SaveDataMembers(2);
             // Index 3 is money. Only three integers are written below to match, so the stream
             // stays well formed and the missing member is its one fault.
             members.erase(members.begin() + 3);
             s.Header(1).Library(2, "L").Class(NrbfRecordType::ClassWithMembersAndTypes, 1, "SaveData", members, 2);
             s.Ints({1, 1, 1}).Null().End();
         },
         "money", SaveErrorKind::MissingMember},
        {"member twice",
         [](StreamBuilder& s) {
             auto members = StreamBuilder::SaveDataMembers(2);
             members.push_back(Int32Member("level"));
             s.Header(1).Library(2, "L").Class(NrbfRecordType::ClassWithMembersAndTypes, 1, "SaveData", members, 2);
             // The last integer is the value of the second level, placed after the board because
             // the extra member was added at the end.
             s.Ints({1, 1, 1, 1}).Null().Int32(1).End();
         },
         "level", SaveErrorKind::DuplicateMember},
        {"a member without type that our classes lack",
         [](StreamBuilder& s) {
             // A member can be skipped only if its size is known. With neither a type in the
             // record nor one in our classes, the decoder has to stop, while the typed nickname in
             // the layouts above could be passed over.
             s.Header(1).Library(2, "L").Class(NrbfRecordType::ClassWithMembers, 1, "SaveData", {{"gold"}}, 2).End();
         },
         "byte 24", SaveErrorKind::UnexpectedMember},
        {"level declared Int64",
         [](StreamBuilder& s) {
             auto members = StreamBuilder::SaveDataMembers(2);
             members[0].primitive = NrbfPrimitiveType::Int64;
             s.Header(1).Library(2, "L").Class(NrbfRecordType::ClassWithMembersAndTypes, 1, "SaveData", members, 2);
             // The first two integers are the low and high halves of one Int64 with the value 1.
             // The rest stays aligned, so the error comes from the declared type and not from
             // misread bytes.
             s.Ints({1, 0, 1, 1, 1}).Null().End();
         },
         "level", SaveErrorKind::WrongType},
        {"dangling reference", [](StreamBuilder& s) { s = SavePrefix(); s.Ref(3).End(); }, "", SaveErrorKind::UndefinedId},
        {"duplicate id", [](StreamBuilder& s) { s = SavePrefix(); s.Null().String(1, "again").End(); }, "byte 140", SaveErrorKind::DuplicateId},
        {"metadata id of nothing",
         [](StreamBuilder& s) { s = SavePrefix(); s.Ref(3).EntityArray(3, 1, 2).EntityWithId(4, 9).Null().Int32(1).End(); },
         "byte 174", SaveErrorKind::UndefinedId},
        {"library never declared", [](StreamBuilder& s) { s.Header(1).Library(2, "L").SaveDataClass(1, 9); }, "byte 24",
         SaveErrorKind::UndefinedId},
        {"library declared twice", [](StreamBuilder& s) { s.Header(1).Library(2, "L").Library(2, "M"); }, "byte 24",
         SaveErrorKind::DuplicateId},
        {"null run past the end", [](StreamBuilder& s) { s = SavePrefix(); s.Ref(3).EntityArray(3, 2, 2).Nulls256(3).End(); },
         "byte 144", SaveErrorKind::BadValue},
        {"null run as a member value", [](StreamBuilder& s) { s = SavePrefix(); s.Nulls256(2).End(); }, "byte 139",
         SaveErrorKind::MisplacedRecord},
        {"string length of 2^31 - 1",
         [](StreamBuilder& s) { s.Header(1).Record(NrbfRecordType::BinaryObjectString).Int32(1).Ints({-1}).Byte(0x07); },
         "byte 17", SaveErrorKind::StringTooLong},
        {"string length prefix of six bytes",
         [](StreamBuilder& s) { s.Header(1).Record(NrbfRecordType::BinaryObjectString).Int32(1).Ints({-1}).Byte(0xFF); },
         "byte 17", SaveErrorKind::BadValue},
        {"array of 2^31 - 1 elements",
         [](StreamBuilder& s) { s = SavePrefix(); s.Ref(3).EntityArray(3, 0x7FFFFFFF, 2).End(); }, "byte 144", SaveErrorKind::ArrayTooLarge},
        {"negative array length", [](StreamBuilder& s) { s = SavePrefix(); s.Ref(3).EntityArray(3, -1, 2).End(); },
         "byte 144", SaveErrorKind::BadValue},
        {"two-dimensional board",
         [](StreamBuilder& s) {
             s = SavePrefix();
             // Rank 2 with lengths 2 and 1 makes two elements, filled by the two nulls below. The
             // array is complete, and what is wrong is its shape as a board.
             s.Ref(3).Record(NrbfRecordType::BinaryArray).Int32(3).Byte(2).Ints({2, 2, 1}).Byte(4).Text("EntityData").Int32(2);
             s.Null().Null().End();
         },
         "allEntity", SaveErrorKind::WrongType},
        {"board counted from 1",
         [](StreamBuilder& s) {
             s = SavePrefix();
             s.Ref(3).Record(NrbfRecordType::BinaryArray).Int32(3).Byte(static_cast<std::uint8_t>(NrbfArrayShape::SingleOffset));
             // The third integer is the lower bound. An array that starts at 1 is valid in the
             // format but has no place in a board indexed from 0.
             s.Ints({1, 1, 1}).Byte(static_cast<std::uint8_t>(NrbfBinaryType::Class)).Text("EntityData").Int32(2).Null().End();
         },
         "allEntity", SaveErrorKind::WrongType},
        {"board of another element type",
         [](StreamBuilder& s) { s = SavePrefix(); s.Ref(3).EntityArray(3, 0, 2, "SaveData").End(); }, "allEntity",
         SaveErrorKind::WrongType},
        {"board element that is a string",
         [](StreamBuilder& s) { s = SavePrefix(); s.Ref(3).EntityArray(3, 1, 2).String(4, "DragonLVL1").End(); },
         "allEntity[0]", SaveErrorKind::WrongType},
        {"name that is an integer",
         [](StreamBuilder& s) {
             s = SavePrefix();
             // Declaring the name as Object makes a boxed integer legal in the stream, so the
             // fault shows up only when the value is fitted to EntityData.
             s.Ref(3).EntityArray(3, 1, 2).Class(NrbfRecordType::ClassWithMembersAndTypes, 4, "EntityData",
                                                 {{"entityName", NrbfBinaryType::Object}, Int32Member("indexInMerge")}, 2);
             s.BoxedInt32(1).Int32(1).End();
         },
         "allEntity[0].entityName", SaveErrorKind::WrongType},
        {"board that is a string", [](StreamBuilder& s) { s = SavePrefix(); s.String(3, "x").End(); }, "allEntity",
         SaveErrorKind::WrongType},
        {"records nested too deep",
         [](StreamBuilder& s) {
             auto members = StreamBuilder::SaveDataMembers(2);
             members[4].type = NrbfBinaryType::Object;
             s.Header(1).Library(2, "L").Class(NrbfRecordType::ClassWithMembersAndTypes, 1, "SaveData", members, 2);
             s.Ints({1, 1, 1, 1});
             // Each array has one slot, which the next array fills, so 40 levels lie open inside
             // the root before the final null. Their ids run from 10 to 49 and never repeat, which
             // keeps DuplicateId out of the way.
             for (int i = 0; i < 40; ++i) s.Record(NrbfRecordType::ArraySingleObject).Int32(10 + i).Int32(1);
             s.Null();
         },
         "", SaveErrorKind::TooDeep},
    };
    for (const Case& c : cases) {
        StreamBuilder stream;
        c.build(stream);
        const auto result = DecodeSaveData(stream.Bytes());
        const auto* error = std::get_if<SaveError>(&result);
        // Later lines use the pointer, so this must stop the test rather than just record a
        // failure.
        ASSERT_NE(error, nullptr) << c.name << ": " << Show(result);
        if (!c.where.empty()) {
            EXPECT_EQ(error->where, c.where) << c.name << ": " << error->Text();
        }
        EXPECT_EQ(error->kind, c.kind) << c.name << ": " << error->Text();
    }
}

TEST(SaveDecoder, RefusesStreamsBeyondItsBounds) {
    // One byte over the limit is the smallest size that must be refused.
    const std::vector<std::uint8_t> oversized(kMaxSaveFileBytes + 1, 0);
    const auto big = DecodeSaveData(oversized);
    ASSERT_TRUE(std::holds_alternative<SaveError>(big));
    EXPECT_EQ(std::get<SaveError>(big).kind, SaveErrorKind::FileTooLarge);

    StreamBuilder many;
    many.Header(1);
    // The loop writes one library more than the record limit, besides the header. The ids all
    // differ, since a repeated one would give DuplicateId before the limit is reached. The stream
    // also has to stay below kMaxSaveFileBytes, or the size check would answer instead.
    for (std::size_t i = 0; i <= kMaxSaveRecords; ++i) many.Library(static_cast<std::int32_t>(i), "");
    const auto records = DecodeSaveData(many.Bytes());
    ASSERT_TRUE(std::holds_alternative<SaveError>(records));
    EXPECT_EQ(std::get<SaveError>(records).kind, SaveErrorKind::TooManyRecords) << std::get<SaveError>(records).Text();

    // Null runs cost nothing to declare: the budget counts slots over all arrays, not bytes.
    StreamBuilder slots = SavePrefix();
    slots.Ref(3);
    for (int i = 0; i < 3; ++i) {
        // One array takes half of the budget and two together still fit, so the third has to be
        // the one refused. A limit checked for each array alone would let all three through.
        const std::int32_t length = static_cast<std::int32_t>(kMaxSaveArraySlots / 2);
        slots.Record(NrbfRecordType::ArraySingleObject).Int32(3 + i).Int32(length).NullsLong(length);
    }
    slots.End();
    const auto budget = DecodeSaveData(slots.Bytes());
    ASSERT_TRUE(std::holds_alternative<SaveError>(budget));
    EXPECT_EQ(std::get<SaveError>(budget).kind, SaveErrorKind::ArrayTooLarge) << std::get<SaveError>(budget).Text();
}

// A board that mixes what a cell can hold: an empty one, an entity without a name, names used once
// and a name used many times. The truncation and damage tests thus pass over all of these in the
// encoded bytes.
SaveData FullBoard() {
    Board board;
    for (std::int32_t cell = 1; cell <= 16; ++cell) {
        board.push_back(EntityData{cell % 3 == 0 ? "MonsterLVL" + std::to_string(cell) : "DragonLVL1", cell});
    }
    board[4].reset();
    // Index 5 is cell 6, which still holds an entity and loses just its name. The cell emptied
    // above is index 4; dereferencing that one here would be undefined.
    board[5]->entityName.reset();
    return Record(12, 3, 42, 123456, board);
}

TEST(SaveDecoder, EveryTruncationIsAnError) {
    const auto bytes = EncodeSaveData(FullBoard());
    // Runs from no bytes at all to one byte short of the whole. The full length is left out
    // because it is the one that must decode.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        const auto result = DecodeSaveData(std::span(bytes).first(length));
        EXPECT_TRUE(std::holds_alternative<SaveError>(result)) << "length " << length;
    }
}

// Whatever one damaged byte does, the decoder answers with a value or an error.
TEST(SaveDecoder, SurvivesEverySingleByteDamage) {
    const auto bytes = EncodeSaveData(FullBoard());
    std::size_t values = 0;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        // Zero, one and the values around the sign bit turn lengths, counts, ids and type codes
        // into empty, huge or negative ones.
        for (const std::uint8_t damage : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
            auto copy = bytes;
            copy[at] = damage;
            // The outcome isn't judged byte by byte, as some damage gives another valid record. A
            // crash, a hang or an escaping exception is what would fail here.
            const auto result = DecodeSaveData(copy);
            values += std::holds_alternative<SaveData>(result) ? 1 : 0;
        }
    }
    EXPECT_GT(values, 0u);  // damage to a value field still reads, as it should
}

TEST(SaveDecoder, BrokenUtf8InANameReadsWithReplacementCharacters) {
    StreamBuilder s = SavePrefix();
    // ED A0 80 encodes a surrogate, which UTF-8 forbids, and C3 opens a two-byte sequence that
    // never gets its second byte. The length prefix counts raw bytes, so the record itself is well
    // formed.
    s.Ref(3).EntityArray(3, 1, 2).EntityClass(-4, 2).String(5, "Dragon\xED\xA0\x80LVL\xC3").Int32(1).End();
    const auto result = DecodeSaveData(s.Bytes());
    ASSERT_TRUE(std::holds_alternative<SaveData>(result)) << Show(result);
    // Each bad byte becomes its own EF BF BD (U+FFFD), three for the surrogate and one for the
    // cut-off C3, while the letters around them stay. One replacement for the whole surrogate
    // would fail this check.
    EXPECT_EQ(std::get<SaveData>(result).allEntity->at(0)->entityName,
              "Dragon\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDLVL\xEF\xBF\xBD");
}

}  // namespace
}  // namespace ember::core
