// What every Preferences store promises, run against both stores. The file-backed one is
// additionally reopened, so each promise is checked again on what came back from the file.
#include "platform/prefs/preferences.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "platform/files/temp_folder.h"
#include "platform/prefs/memory_preferences.h"
#include "platform/prefs/sqlite_preferences.h"

namespace ember::prefs {
namespace {

using namespace std::string_literals;
using ember::testing::TempFolder;

// The test parameter. The name becomes the suffix of the generated test names, so it must be
// unique and made of characters GoogleTest accepts there; hasFile selects the store in Reopen.
struct StoreKind {
    const char* name;
    bool hasFile;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StoreKind.
void PrintTo(const StoreKind& kind, std::ostream* out) { *out << kind.name; }

class PreferencesContract : public ::testing::TestWithParam<StoreKind> {
protected:
    // The ASSERT in Reopen needs a function returning void, which a constructor is not. If it
    // fails here, GoogleTest skips the test body, so Store() is not reached with an empty pointer.
    PreferencesContract() { Reopen(); }

    // For the memory store a reopen keeps the same object: it has nothing else to come back from.
    void Reopen() {
        if (!GetParam().hasFile) {
            if (!store_) store_ = std::make_unique<MemoryPreferences>();
            return;
        }
        // The old store is destroyed before the file is opened again, so later reads cannot be
        // answered from its memory. On the first call there is nothing to reset.
        store_.reset();
        auto opened = SqlitePreferences::Open(temp_ / "prefs.sqlite3");
        ASSERT_TRUE(std::holds_alternative<std::unique_ptr<SqlitePreferences>>(opened))
            << std::get<PreferencesError>(opened).Message();
        store_ = std::move(std::get<std::unique_ptr<SqlitePreferences>>(opened));
    }

    // Reopen may replace the object, so call this afresh afterwards instead of keeping the
    // reference.
    Preferences& Store() { return *store_; }

private:
    // Declared before store_ because members are destroyed in reverse order: the store goes first,
    // then the folder holding its file.
    TempFolder temp_;
    std::unique_ptr<Preferences> store_;
};

// Defaults that no entry stores, so getting one back can only mean that nothing of that kind was
// found.
constexpr std::int32_t kAbsentInt = -77;
const std::string kAbsentText = "absent";

// One key with what it holds: an integer or a text.
struct Entry {
    std::string key;
    // Decides the kind: when set, text is ignored; when nullopt, the entry is a text, even an
    // empty one.
    std::optional<std::int32_t> number;
    std::string text;
};

// Keys must be distinct, as all entries are written before any is checked. The s suffix keeps the
// bytes after a NUL; without it "nul\0inside" would shrink to "nul" and collide with the next key.
std::vector<Entry> Entries() {
    return {
        {"sound", 1, ""},
        {"first_tutorial", 0, ""},
        {"lowest", std::numeric_limits<std::int32_t>::min(), ""},
        {"highest", std::numeric_limits<std::int32_t>::max(), ""},
        {"3_1_8_0", std::nullopt, "DragonLVL1:MonsterLVL2:MoneyChestLVL4"},
        {"empty text", std::nullopt, ""},
        {"digits stay text", std::nullopt, "5"},
        {"", 42, ""},  // the empty key is a key like any other
        {"nul\0inside"s, std::nullopt, "text\0with nul"s},
        {"nul"s, 7, ""},  // differs from the key above only after its NUL
        {"Drache 🐉 ü", std::nullopt, "Feuer 🔥"},
        {"x'); DROP TABLE preferences; --", std::nullopt, "'; DELETE FROM preferences; --"},
        {std::string(1000, 'k'), std::nullopt, std::string(10000, 'v')},
    };
}

void Write(Preferences& store, const Entry& entry) {
    if (entry.number) store.SetInt(entry.key, *entry.number); else store.SetString(entry.key, entry.text);
}

// Reads the entry as both kinds: the right one must give the value, the other must fall back to
// the default.
void ExpectHolds(const Preferences& store, const Entry& entry) {
    const std::string name = "key \"" + entry.key.substr(0, 40) + "\"";
    EXPECT_TRUE(store.HasKey(entry.key)) << name;
    if (entry.number) {
        EXPECT_EQ(store.GetInt(entry.key, kAbsentInt), *entry.number) << name;
        EXPECT_EQ(store.GetString(entry.key, kAbsentText), kAbsentText) << name << ": an integer is no text";
    } else {
        EXPECT_EQ(store.GetString(entry.key, kAbsentText), entry.text) << name;
        EXPECT_EQ(store.GetInt(entry.key, kAbsentInt), kAbsentInt) << name << ": a text is no integer";
    }
}

TEST_P(PreferencesContract, AbsentKeysReadAsTheDefaultAndAreNotPresent) {
    for (const std::string key : {"vibration", "", "DragonLVL15"}) {
        EXPECT_FALSE(Store().HasKey(key)) << key;
        EXPECT_EQ(Store().GetInt(key, kAbsentInt), kAbsentInt) << key;
        EXPECT_EQ(Store().GetString(key, kAbsentText), kAbsentText) << key;
    }
    EXPECT_EQ(Store().GetString("vibration", std::string_view{}), "");
}

TEST_P(PreferencesContract, ValuesKeepTheirKindAndEveryByteOfKeyAndText) {
    for (const Entry& entry : Entries()) Write(Store(), entry);
    for (const Entry& entry : Entries()) ExpectHolds(Store(), entry);
    // Four bytes long, between the stored "nul" and "nul\0inside", so a lookup that stops at the
    // NUL would wrongly find "nul".
    EXPECT_FALSE(Store().HasKey("nul\0"s)) << "a key is not cut at a NUL";
    Reopen();
    for (const Entry& entry : Entries()) ExpectHolds(Store(), entry);
}

TEST_P(PreferencesContract, AWriteReplacesAValueOfEitherKind) {
    // Covers integer to text, text to integer and integer to integer. Reopening after each step
    // makes the next write replace a value that came back from the file.
    const Entry kSteps[] = {{"k", 1, ""}, {"k", std::nullopt, "one"}, {"k", 2, ""}, {"k", 3, ""}};
    for (const Entry& step : kSteps) {
        Write(Store(), step);
        ExpectHolds(Store(), step);
        Reopen();
        ExpectHolds(Store(), step);
    }
}

TEST_P(PreferencesContract, EmptyViewsAreEmptyStringsNotMissingValues) {
    // A default-constructed view has a null data pointer, which SQLite would bind as NULL instead
    // of as an empty text if it were passed on unchanged.
    Store().SetString(std::string_view{}, std::string_view{});
    Reopen();
    EXPECT_TRUE(Store().HasKey(""));
    EXPECT_EQ(Store().GetString("", kAbsentText), "");
}

INSTANTIATE_TEST_SUITE_P(Stores, PreferencesContract,
                         ::testing::Values(StoreKind{"Memory", false}, StoreKind{"Sqlite", true}),
                         [](const ::testing::TestParamInfo<StoreKind>& info) { return info.param.name; });

}  // namespace
}  // namespace ember::prefs
