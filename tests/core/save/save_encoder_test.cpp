#include "core/save/save_encoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>

#include "core/save/nrbf_stream_builder.h"
#include "core/save/save_decoder.h"
#include "core/save/save_json.h"
#include "core/save/save_test_files.h"

namespace ember::core {
namespace {

using test::StreamBuilder;
using Board = std::vector<std::optional<EntityData>>;

// The display name the runtime gave the fixtures' library.
constexpr std::string_view kFixtureLibrary = "GameScripts, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

SaveData WithBoard(std::optional<Board> board) {
    SaveData data = DefaultSaveData();
    data.allEntity = std::move(board);
    return data;
}

SaveData FromJsonFile(const std::filesystem::path& path) {
    auto parsed = SaveDataFromJsonText(test::ReadText(path));
    if (auto* error = std::get_if<SaveError>(&parsed)) ADD_FAILURE() << path << ": " << error->Text();
    return std::get_if<SaveData>(&parsed) ? std::get<SaveData>(parsed) : SaveData{};
}

// The struct_* fixtures are the runtime's own layout of our record order. Where the runtime and
// we make the same choices, our bytes must be its bytes. The one choice that differs: the
// runtime shares a name only when it is one string object, we share every equal name, so where
// a fixture repeats an equal name as separate objects we only read the same value back.
TEST(SaveEncoder, WritesTheRuntimesBytesForTheValueTypeFixtures) {
    std::size_t compared = 0;
    for (const auto& file : test::SaveFixtureFiles()) {
        if (file.filename().string().rfind("struct_", 0) != 0) continue;
        SCOPED_TRACE(file.filename().string());
        const SaveData data = FromJsonFile(std::filesystem::path(file).replace_extension(".json"));
        const auto ours = EncodeSaveData(data, kFixtureLibrary);
        const auto theirs = test::ReadBytes(file);
        if (file.filename() == "struct_repeatedstrings.dat") {
            EXPECT_LT(ours.size(), theirs.size());
            EXPECT_EQ(std::get<SaveData>(DecodeSaveData(ours)), data);
            continue;
        }
        EXPECT_EQ(ours, theirs);
        ++compared;
    }
    EXPECT_GE(compared, 7u);
}

TEST(SaveEncoder, CarriesTheGamesOwnLibraryName) {
    const auto bytes = EncodeSaveData(DefaultSaveData());
    StreamBuilder start;
    start.Header(1).Library(2, "EmberclashGame");
    ASSERT_GE(bytes.size(), start.Bytes().size());
    EXPECT_TRUE(std::equal(start.Bytes().begin(), start.Bytes().end(), bytes.begin()));
}

// The records after the array header, as the writer must lay them out.
TEST(SaveEncoder, WritesNullsAsTheRuntimeDoesAndEachEqualNameOnce) {
    const EntityData a{"DragonLVL1", 1};
    const EntityData b{"MonsterLVL2", 2};
    struct Case {
        const char* name;
        Board board;
        std::function<void(StreamBuilder&)> elements;  // ids: array 3, then one counter from 4
    };
    const Case cases[] = {
        {"one null, then a run of two", Board{a, {}, b, {}, {}},
         [](StreamBuilder& s) {
             s.EntityClass(-4, 2).String(5, "DragonLVL1").Int32(1).Null();
             s.EntityWithId(-6, -4).String(7, "MonsterLVL2").Int32(2).Nulls256(2);
         }},
        {"runs of 255 and 256 around a unit", [&] {
             Board board(255);
             board.push_back(a);
             board.resize(512);
             return board;
         }(),
         [](StreamBuilder& s) { s.Nulls256(255).EntityClass(-4, 2).String(5, "DragonLVL1").Int32(1).NullsLong(256); }},
        {"only nulls", Board(300), [](StreamBuilder& s) { s.NullsLong(300); }},
        {"equal names refer to the first, null names stay null; a reference after another name uses up an id",
         Board{a, b, a, EntityData{std::nullopt, 4}, b},
         [](StreamBuilder& s) {
             s.EntityClass(-4, 2).String(5, "DragonLVL1").Int32(1);
             s.EntityWithId(-6, -4).String(7, "MonsterLVL2").Int32(2);
             s.EntityWithId(-8, -4).Ref(5).Int32(1);
             s.EntityWithId(-10, -4).Null().Int32(4);
             s.EntityWithId(-11, -4).Ref(7).Int32(2);
         }},
        {"a reference right after the same name uses up no id", Board{a, a, a},
         [](StreamBuilder& s) {
             s.EntityClass(-4, 2).String(5, "DragonLVL1").Int32(1);
             s.EntityWithId(-6, -4).Ref(5).Int32(1);
             s.EntityWithId(-7, -4).Ref(5).Int32(1);
         }},
    };
    for (const Case& c : cases) {
        const SaveData data = WithBoard(c.board);
        StreamBuilder want;
        want.Header(1).Library(2, "EmberclashGame").SaveDataClass(1, 2).Ints({1, 1, 1, 600}).Ref(3);
        want.EntityArray(3, static_cast<std::int32_t>(c.board.size()), 2);
        c.elements(want);
        want.End();
        EXPECT_EQ(EncodeSaveData(data), want.Bytes()) << c.name;
    }
}

TEST(SaveEncoder, WhatItWritesReadsBackUnchanged) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    Board full;
    for (std::int32_t cell = 1; cell <= 16; ++cell) full.push_back(EntityData{"DragonLVL" + std::to_string(cell % 4 + 1), cell});
    SaveData extremes = WithBoard(Board{EntityData{"", kMin}, EntityData{std::string(300, 'x'), kMax}});
    extremes.level = kMin;
    extremes.money = kMax;
    Board manyNames;  // more distinct names than the writer keeps in place, each used twice
    for (std::int32_t i = 0; i < 80; ++i) manyNames.push_back(EntityData{"Unit" + std::to_string(i % 40), i});
    const SaveData cases[] = {
        DefaultSaveData(),
        WithBoard(manyNames),
        WithBoard(Board{}),
        WithBoard(std::nullopt),
        WithBoard(full),
        WithBoard(Board{{}, EntityData{std::nullopt, 2}, {}, EntityData{"\xF0\x9F\x90\x89\xE9\xBE\x8DLVL3", 3}}),
        WithBoard(Board(10000)),
        extremes,
    };
    for (const SaveData& data : cases) {
        const auto decoded = DecodeSaveData(EncodeSaveData(data));
        ASSERT_TRUE(std::holds_alternative<SaveData>(decoded)) << std::get<SaveError>(decoded).Text();
        EXPECT_EQ(std::get<SaveData>(decoded), data) << SaveDataToJsonText(data);
    }
}

}  // namespace
}  // namespace ember::core
