#pragma once
// The collection panel: a dragons tab and a monsters tab of cards, each tab button with a marker
// that tells of a newly found card of its line. A marker goes down when its tab is seen (open on
// opening the collection, or opened), and also when the other tab's button is pressed.
#include <string>

#include "platform/runtime/component.h"

namespace ember::ui {

class Image;

inline constexpr const char* kNewDragonCardKey = "have_new_card_dragon";
inline constexpr const char* kNewMonsterCardKey = "have_new_card_monster";

class EntityCollectionPanel : public Behaviour {
public:
    using Behaviour::Behaviour;

    Image* dragonBtnImg = nullptr;
    Image* monstersBtnImg = nullptr;
    GameObject* dragonsPanel = nullptr;   // the tab contents
    GameObject* monstersPanel = nullptr;
    GameObject* dragonPanelKnob = nullptr;  // the new-card markers on the tab buttons
    GameObject* monstersPanelKnob = nullptr;
    std::string dragonsActive, dragonsUnactive, monstersActive, monstersUnactive;  // tab button sprites

    /// The tab buttons; each clears both lines' new-card keys.
    void OpenDragonsMenu();
    void OpenMonstersMenu();
    /// Clears the key of the visible tab, shows each tab's marker while its key reads 1 and
    /// redraws the collection button's marker.
    void UpdateKnob();

protected:
    void OnActivate() override;  // UpdateKnob

private:
    void SwitchTab(bool toDragons);
};

}  // namespace ember::ui
