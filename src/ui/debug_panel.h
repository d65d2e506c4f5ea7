#pragma once
// The developer panel: sets the balance, places any unit on the board without paying, opens the
// ad SDK's debugger, and reads and edits the strength settings of every bot army of every level
// while the game runs. Edited armies change the level list in memory only, from the next level
// load on; a restart forgets them. Shown only in developer mode.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/component.h"

namespace ember::core { struct BotZoneData; }

namespace ember::ui {

class InputField;
class Text;

/// A decimal number as the panel's fields write it: "," or "." before the decimals, blanks around
/// it allowed, an exponent allowed; nothing else (no hexadecimal, no infinity, nothing past a
/// float's range).
[[nodiscard]] std::optional<float> ParseDecimalText(std::string_view text);
/// A whole 32-bit number, blanks around it allowed; nothing else.
[[nodiscard]] std::optional<std::int32_t> ParseWholeText(std::string_view text);
/// A number as the fields show it: its shortest decimal text with "," before the decimals.
[[nodiscard]] std::string DecimalText(float value);

class DebugPanel : public Behaviour {
public:
    using Behaviour::Behaviour;

    // Set by the scene builder.
    InputField* debugMoneyInputField = nullptr;
    InputField* botDynamicLevelMultiplier = nullptr;  // the selected army's coefficient
    InputField* botMinRange = nullptr;
    InputField* botMaxRange = nullptr;
    Text* selectLevelText = nullptr;
    Text* selectBotText = nullptr;
    Text* adsDebuggerText = nullptr;  // where the ad SDK's debugger lines show; may be missing

    std::int32_t currentLevel = 0;  // index into LevelController.allLevels, apart from the level played
    std::int32_t currentBot = 0;    // index into that level's allBots

    void SetMoneyDebug();
    void BuyEntityByName(const std::string& _name);
    void OpenAdsDebugger();
    void NextLevel();
    void PrevLevel();
    void NextBot();
    void PrevBot();
    /// Stores the three fields into the selected army, in the order coefficient, min, max; an
    /// empty field is skipped, one that is no number ends the operation there.
    void ChangeMultiplier();
    void UpdateTextVariables();

protected:
    void OnStart() override { UpdateTextVariables(); }

private:
    [[nodiscard]] core::BotZoneData* SelectedArmy() const;
    [[nodiscard]] std::int32_t LevelCount() const;
    [[nodiscard]] std::int32_t BotCount() const;
};

}  // namespace ember::ui
