#pragma once
// The battle hint: a hand over the stick that shows the idle player how to steer. Owned by the
// screen controller, whose StartBattle starts it and whose TutorialHand forwards here.
#include "platform/runtime/routine.h"

namespace ember {
class GameObject;
class Runtime;
}  // namespace ember

namespace ember::ui {

class BattleHintScreen {
public:
    // Set by the scene.
    GameObject* tutorialHand = nullptr;  // shown when the stick has been left alone for a while
    float timeToShowTutorial = 0.0f;     // s of game time without stick, fight or settings

    /// The screens the hint watches: it ends when the battle HUD goes, and an open settings
    /// panel keeps it hidden.
    struct Watched {
        const GameObject* battleHud = nullptr;
        const GameObject* settingsPanel = nullptr;
    };
    /// Shows `tutorialHand` once the stick has been left alone, out of a fight and with the
    /// settings closed, for `timeToShowTutorial`; any of them hides it and starts the count
    /// again. Ends when the battle HUD goes or the battle has a result.
    Routine Run(Runtime& runtime, Watched watched);
    /// Hidden until the next Run shows it.
    void Hide();
};

}  // namespace ember::ui
