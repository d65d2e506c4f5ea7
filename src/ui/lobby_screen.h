#pragma once
// The lobby's own screen: the top panel with the level, the money and the level map, the buy
// buttons, the collection button's new-card marker and the top-level notice. Owned by the screen
// controller, whose UpdateTopPanelInfo and ShowTopLevelInfo forward here. It redraws the top
// panel when told to; the purchases themselves are the board's (merge::UnitShop).
#include <cstdint>
#include <string>
#include <vector>

namespace ember {
class GameObject;
class Runtime;
}  // namespace ember

namespace ember::ui {

class BuyEntityButton;
class Image;
class MapPoint;
class MoneyLabel;
class Text;

inline constexpr std::int32_t kLevelMapSlots = 5;  // the lobby's level map shows levels in blocks of five

/// Where the current level stands on the level map: its slot, and the zero-based index of the
/// level in slot 0 (levels 1 to 5 are one block, 6 to 10 the next, ...).
struct LevelMapSlots {
    std::int32_t currentSlot = 0;
    std::int32_t firstLevelIndex = 0;
    bool operator==(const LevelMapSlots&) const = default;
};
[[nodiscard]] LevelMapSlots LevelMapFor(std::int32_t currentLevel);

class LobbyScreen {
public:
    // Set by the scene; any may be missing in a partial scene.
    GameObject* topLevelInfo = nullptr;  // notice: two units of the top level make nothing; hides itself
    BuyEntityButton* buyDragonButton = nullptr;
    BuyEntityButton* buyMonsterButton = nullptr;
    Text* levelText = nullptr;
    MoneyLabel* moneyText = nullptr;  // counts to the displayed balance instead of jumping
    GameObject* collectionKnob = nullptr;
    std::vector<Image*> progressBarLevels;  // the level map's five slots
    std::vector<MapPoint*> mapPoints;       // a chest marker over each slot
    std::string progressBarNextLevel, progressBarCurrentLevel, progressBarCompletedLevel;  // slot sprites

    /// Redraws the level, the money and the new-card marker of the top panel.
    void UpdateTopPanel(Runtime& runtime);
    /// Tells the player that a unit of the top level was dropped on its twin.
    void ShowTopLevelInfo();
    /// How many times the top panel was redrawn, for the tests of who redraws it.
    [[nodiscard]] int TopPanelUpdateCount() const { return topPanelUpdateCount_; }

private:
    int topPanelUpdateCount_ = 0;
};

}  // namespace ember::ui
