/*
 * Checks the conversion between the save record and its JSON text in both directions. Printing has
 * a fixed member order and cannot fail on a badly encoded name, while reading is strict: a
 * missing, extra, repeated, mistyped or out-of-range member is refused with an error that names
 * the field. Most tests start from the new-game record and change only the part they are about.
 */
#include "core/save/save_json.h"

#include <gtest/gtest.h>

#include <string>

#include "core/save/save_limits.h"

namespace ember::core {
namespace {

TEST(SaveJson, PrintsTheRecordAsOneLineInFileOrder) {
    SaveData data = DefaultSaveData();
    // An empty slot prints as null, while a unit without a name stays an object whose entityName
    // is null; the two must not be confused.
    data.allEntity->push_back(std::nullopt);
    data.allEntity->push_back(EntityData{std::nullopt, 4});
    EXPECT_EQ(SaveDataToJsonText(data),
              R"({"level":1,"levelLoop":1,"globalCurrentLevel":1,"money":600,"allEntity":[)"
              R"({"entityName":"DragonLVL1","indexInMerge":1},{"entityName":"MonsterLVL1","indexInMerge":2},)"
              R"(null,{"entityName":null,"indexInMerge":4}]})");
    // A record without an array prints null, not [], because a missing board and an empty one are
    // different values.
    data.allEntity.reset();
    EXPECT_EQ(SaveDataToJsonText(data), R"({"level":1,"levelLoop":1,"globalCurrentLevel":1,"money":600,"allEntity":null})");
}

TEST(SaveJson, ReadsBackWhatItPrints) {
    SaveData data = DefaultSaveData();
    // The smallest 32-bit value is written as a subtraction because the literal 2147483648 does
    // not fit an int. Together with the largest value below, it covers both ends of the range.
    data.money = -2147483647 - 1;
    data.level = 2147483647;
    data.allEntity->push_back(std::nullopt);
    data.allEntity->push_back(EntityData{std::nullopt, -3});
    // The name mixes a three-byte character with a quote, a backslash and a line break, which JSON
    // must escape for the text to read back.
    data.allEntity->push_back(EntityData{"\xE9\xBE\x8D\"\\\n", 5});
    const auto back = SaveDataFromJsonText(SaveDataToJsonText(data));
    // The error is fetched only when the check fails; on success that std::get would throw.
    ASSERT_TRUE(std::holds_alternative<SaveData>(back)) << std::get<SaveError>(back).Text();
    EXPECT_EQ(std::get<SaveData>(back), data);
}

TEST(SaveJson, NamesBrokenUtf8WithReplacementCharactersRatherThanFailing) {
    SaveData data = DefaultSaveData();
    data.allEntity->at(0)->entityName = "Dragon\xFF";
    // The stray byte FF becomes the three bytes EF BF BD, which is U+FFFD in UTF-8.
    EXPECT_NE(SaveDataToJsonText(data).find("Dragon\xEF\xBF\xBD"), std::string::npos);
}

TEST(SaveJson, ABadRecordIsAnErrorNamingTheField) {
    // The three middle members without braces or outer commas, so that a case can put its own
    // fault in front of them or behind them.
    const std::string good = R"("levelLoop":1,"globalCurrentLevel":1,"money":600)";
    struct Case {
        std::string json;
        // The path of the faulty field, with slots counted from 0: "allEntity[1].indexInMerge" is
        // in the second slot. The top level is called "record", and text that is not JSON has no
        // path.
        std::string where;
        SaveErrorKind kind;
    };
    // The range cases lie one past each end of a 32-bit integer. 18446744073709551615 is the
    // largest unsigned 64-bit value, which would turn into an acceptable -1 if it were read as
    // signed. A fraction or a boolean is a wrong type, never rounded or taken as a number.
    const Case cases[] = {
        {"[]", "record", SaveErrorKind::WrongType},
        {R"({"level":1,"levelLoop":1,"globalCurrentLevel":1,"allEntity":null})", "money", SaveErrorKind::MissingMember},
        {R"({"level":"1",)" + good + R"(,"allEntity":null})", "level", SaveErrorKind::WrongType},
        {R"({"level":1.5,)" + good + R"(,"allEntity":null})", "level", SaveErrorKind::WrongType},
        {R"({"level":true,)" + good + R"(,"allEntity":null})", "level", SaveErrorKind::WrongType},
        {R"({"level":2147483648,)" + good + R"(,"allEntity":null})", "level", SaveErrorKind::OutOfRange},
        {R"({"level":-2147483649,)" + good + R"(,"allEntity":null})", "level", SaveErrorKind::OutOfRange},
        {R"({"level":18446744073709551615,)" + good + R"(,"allEntity":null})", "level", SaveErrorKind::OutOfRange},
        {R"({"level":1,)" + good + R"(,"allEntity":null,"gold":5})", "gold", SaveErrorKind::UnexpectedMember},
        {R"({"level":1,)" + good + R"(,"allEntity":{}})", "allEntity", SaveErrorKind::WrongType},
        {R"({"level":1,)" + good + R"(,"allEntity":[null,3]})", "allEntity[1]", SaveErrorKind::WrongType},
        {R"({"level":1,)" + good + R"(,"allEntity":[{"entityName":"A"}]})", "allEntity[0].indexInMerge", SaveErrorKind::MissingMember},
        {R"({"level":1,)" + good + R"(,"allEntity":[{"entityName":7,"indexInMerge":1}]})", "allEntity[0].entityName",
         SaveErrorKind::WrongType},
        {R"({"level":1,)" + good + R"(,"allEntity":[null,{"entityName":"A","indexInMerge":9999999999}]})",
         "allEntity[1].indexInMerge", SaveErrorKind::OutOfRange},
        {R"({"level":1,)" + good + R"(,"allEntity":[{"entityName":"A","indexInMerge":1,"x":0}]})", "allEntity[0].x",
         SaveErrorKind::UnexpectedMember},
        {R"({"level":1,)" + good + R"(,"allEntity":[{"entityName":")" + std::string(kMaxSaveStringBytes + 1, 'x') +
             R"(","indexInMerge":1}]})",
         "allEntity[0].entityName", SaveErrorKind::StringTooLong},
        {R"({"level":1,)", "", SaveErrorKind::NotJson},
        {R"({"level":1,)" + good + R"(,"level":2,"allEntity":null})", "level", SaveErrorKind::DuplicateMember},
        {R"({"level":1,)" + good + R"(,"allEntity":[null,{"entityName":"A","indexInMerge":1,"entityName":"B"}]})",
         "allEntity[1].entityName", SaveErrorKind::DuplicateMember},
    };
    for (const Case& c : cases) {
        const auto result = SaveDataFromJsonText(c.json);
        const auto* error = std::get_if<SaveError>(&result);
        // Only the start of the text is shown, because one case carries a name longer than the
        // string limit.
        ASSERT_NE(error, nullptr) << c.json.substr(0, 120);
        EXPECT_EQ(error->where, c.where) << c.json.substr(0, 120);
        EXPECT_EQ(error->kind, c.kind) << c.json.substr(0, 120) << " -> " << error->Text();
    }
}

TEST(SaveJson, RefusesMoreEntriesThanAFileHolds) {
    nlohmann::ordered_json json = SaveDataToJson(DefaultSaveData());
    // The default units are replaced, so the loop alone decides the count.
    json["allEntity"] = nlohmann::ordered_json::array();
    // The <= makes this one entry more than the limit, the smallest array that must be refused.
    for (std::size_t i = 0; i <= kMaxSaveArraySlots; ++i) json["allEntity"].push_back(nullptr);
    const auto result = SaveDataFromJson(json);
    ASSERT_TRUE(std::holds_alternative<SaveError>(result));
    EXPECT_EQ(std::get<SaveError>(result).where, "allEntity");
}

}  // namespace
}  // namespace ember::core
