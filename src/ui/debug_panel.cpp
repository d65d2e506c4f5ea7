/*
 * Parses the developer panel's text fields and applies them to the wallet, the board and the level
 * list. currentLevel and currentBot select an army: the Next and Prev methods move them with
 * wrap-around and refresh the texts, and SelectedArmy checks them before handing out a pointer
 * that UpdateTextVariables reads and ChangeMultiplier writes through. SetMoneyDebug and
 * BuyEntityByName save the game at once; army edits do not.
 */
#include "ui/debug_panel.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include <fmt/format.h>

#include "arena/game_controller.h"
#include "arena/level_controller.h"
#include "core/save_load_manager.h"
#include "merge/merge_grid.h"
#include "platform/ads/ad_mediation.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/ui_elements.h"
#include "ui/ui_controller.h"

namespace ember::ui {
namespace {

constexpr const char* kBlanks = " \t";  // allowed around a number, as a player may leave them

// Whether only blanks are left from `end` on (strtod and strtoll skip the leading ones themselves).
bool IsOnlyBlanks(const char* end) { return std::strspn(end, kBlanks) == std::strlen(end); }

// Brings typed text to the form DecimalText writes, so "1.5" becomes "1,5". ParseDecimalText takes
// either.
void CommaForPoint(InputField* field) {
    if (field != nullptr) std::replace(field->text.begin(), field->text.end(), '.', ',');
}

// A missing field reads as empty text. The view points into the field's own string, so it must not
// outlive a change to it.
std::string_view TextOf(const InputField* field) { return field != nullptr ? std::string_view(field->text) : std::string_view{}; }

void Show(Text* label, std::string text) {
    if (label != nullptr) label->text = std::move(text);
}

void Show(InputField* field, float value) {
    if (field != nullptr) field->text = DecimalText(value);
}

// Stores a non-empty field into `into`; false ends the operation (a field that is no number).
bool Store(const InputField* field, float& into) {
    // A field missing from the scene counts as empty too, so it is skipped and does not stop the
    // ones after it.
    if (TextOf(field).empty()) return true;
    const std::optional<float> value = ParseDecimalText(TextOf(field));
    if (!value) return false;
    into = *value;
    return true;
}

void Save() { core::SaveLoadManager::Instante->SaveData(); }

}  // namespace

std::optional<float> ParseDecimalText(std::string_view text) {
    // The copy supplies the terminating zero that strtod needs and a string_view does not promise,
    // and it lets the commas be rewritten.
    std::string number(text);
    std::replace(number.begin(), number.end(), ',', '.');
    // strtod alone would also take hexadecimal, "inf" and "nan".
    if (number.find_first_not_of("0123456789.+-eE \t") != std::string::npos) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(number.c_str(), &end);
    // An end still at the start means no number was read, as for "" or "-". For "1.5.2" strtod
    // stops at ".2", which is not blank, so the text is refused; "1e999" fails on ERANGE.
    if (end == number.c_str() || !IsOnlyBlanks(end) || errno == ERANGE || !std::isfinite(value)) return std::nullopt;
    // 1e39 is a finite double but lies past the largest float, about 3.4e38, and casting such a
    // value is undefined behaviour.
    if (std::abs(value) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(value);
}

std::optional<std::int32_t> ParseWholeText(std::string_view text) {
    const std::string number(text);
    if (number.find_first_not_of("0123456789+- \t") != std::string::npos) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(number.c_str(), &end, 10);
    if (end == number.c_str() || !IsOnlyBlanks(end) || errno == ERANGE) return std::nullopt;
    // 3000000000 fits a long long but not 32 bits, so it is refused instead of being cut down by
    // the cast.
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::string DecimalText(float value) {
    // Large values may come out with an exponent, such as "1e+20", which ParseDecimalText accepts
    // when the field is read back.
    std::string text = fmt::format("{}", value);
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

// --- Money and units ------------------------------------------------------------------------------

void DebugPanel::SetMoneyDebug() {
    const std::optional<std::int32_t> money = ParseWholeText(TextOf(debugMoneyInputField));
    // Empty or unreadable input leaves both the wallet and the save as they were.
    if (!money) return;
    arena::GameController& game = *arena::GameController::Instante;
    game.wallet.Reset(*money);
    // Comes after the wallet's reset, so the redraw can pick up the new balance.
    UIController::Instante->UpdateTopPanelInfo();
    Save();
}

void DebugPanel::BuyEntityByName(const std::string& _name) {
    merge::MergeGrid::Instante->AddEntity(_name, merge::kFirstFreeCell, true);
    Save();
}

void DebugPanel::OpenAdsDebugger() {
    mediation::AdMediation& sdk = GetRuntime().GetServices().ads;
    sdk.ShowMediationDebugger();
    if (adsDebuggerText == nullptr) return;
    std::string lines;
    // The line break goes in front of every line but the first, so the text does not end in an
    // empty line.
    for (const std::string& line : sdk.DebuggerLines()) lines += (lines.empty() ? "" : "\n") + line;
    adsDebuggerText->text = lines;
    adsDebuggerText->Object().SetActive(true);
}

// --- The selected army ----------------------------------------------------------------------------

std::int32_t DebugPanel::LevelCount() const {
    return static_cast<std::int32_t>(arena::LevelController::Instante->allLevels.size());
}

std::int32_t DebugPanel::BotCount() const {
    const auto& levels = arena::LevelController::Instante->allLevels;
    // This also guards SelectedArmy: a currentLevel outside the list gives 0 bots, so no
    // currentBot passes the check there and the list is not indexed.
    if (currentLevel < 0 || currentLevel >= LevelCount()) return 0;
    return static_cast<std::int32_t>(levels[static_cast<std::size_t>(currentLevel)].allBots.size());
}

// A level without armies selects none: its fields stay empty and nothing is stored.
core::BotZoneData* DebugPanel::SelectedArmy() const {
    if (currentBot < 0 || currentBot >= BotCount()) return nullptr;
    auto& level = arena::LevelController::Instante->allLevels[static_cast<std::size_t>(currentLevel)];
    // Points into the level list itself, not a copy, which is how ChangeMultiplier's edits reach
    // it. It is fetched anew for each use and not kept.
    return &level.allBots[static_cast<std::size_t>(currentBot)];
}

void DebugPanel::UpdateTextVariables() {
    // Indices count from 0 and the labels from 1, so currentBot 2 shows as "3".
    Show(selectBotText, fmt::format("{}", currentBot + 1));
    Show(selectLevelText, fmt::format("{}", currentLevel + 1));
    const core::BotZoneData* army = SelectedArmy();
    if (army == nullptr) return;
    Show(botDynamicLevelMultiplier, army->coefficient);
    Show(botMinRange, army->minRange);
    Show(botMaxRange, army->maxRange);
}

void DebugPanel::NextLevel() {
    // With 10 levels, index 9 wraps to 0; an empty list also gives 0.
    currentLevel = currentLevel + 1 >= LevelCount() ? 0 : currentLevel + 1;
    // The old index may not exist in the new level, as levels can differ in their number of
    // armies.
    currentBot = 0;
    UpdateTextVariables();
}

void DebugPanel::PrevLevel() {
    // With 10 levels, index 0 wraps to 9. An empty list gives -1, which BotCount treats as a level
    // without armies.
    currentLevel = currentLevel - 1 < 0 ? LevelCount() - 1 : currentLevel - 1;
    currentBot = 0;
    UpdateTextVariables();
}

void DebugPanel::NextBot() {
    currentBot = currentBot + 1 >= BotCount() ? 0 : currentBot + 1;
    UpdateTextVariables();
}

void DebugPanel::PrevBot() {
    // The max keeps the index at 0 for a level without armies, where BotCount() - 1 would be -1.
    currentBot = currentBot - 1 < 0 ? std::max(0, BotCount() - 1) : currentBot - 1;
    UpdateTextVariables();
}

void DebugPanel::ChangeMultiplier() {
    CommaForPoint(botMinRange);
    CommaForPoint(botMaxRange);
    CommaForPoint(botDynamicLevelMultiplier);
    core::BotZoneData* army = SelectedArmy();
    if (army == nullptr) return;
    // Fields stored before a bad one keep their new values: with "2", "x" and "5" the coefficient
    // becomes 2 and both ranges stay.
    if (!Store(botDynamicLevelMultiplier, army->coefficient)) return;
    if (!Store(botMinRange, army->minRange)) return;
    Store(botMaxRange, army->maxRange);
}

}  // namespace ember::ui
