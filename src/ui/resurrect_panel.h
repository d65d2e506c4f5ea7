#pragma once
// The offer, after the army's first defeat in a battle, to bring it back for a rewarded
// advertisement. A five-second countdown runs on a ring and a two-digit number and stands still
// while the advertisement plays; when it runs out (or the offer is declined) the lost battle's
// result follows.
#include <array>
#include <string>

#include "ads/reward_completion.h"
#include "platform/runtime/component.h"

namespace ember::ui {

class Button;
class Image;
class Text;

inline constexpr float kResurrectOfferSeconds = 5.0f;
inline constexpr const char* kResurrectPlacement = "resurrect_army";

class ResurrectPanel : public Behaviour {
public:
    using Behaviour::Behaviour;

    Text* timeText = nullptr;            // the countdown number, two digits
    Image* circleTime = nullptr;         // the countdown ring (its fill)
    Button* resurrectBtn = nullptr;
    std::array<std::string, 2> btnState{};  // sprites: resurrect available, unavailable
    float time = kResurrectOfferSeconds;    // s left
    bool isRessurect = false;               // an advertisement runs: the countdown stands still

    /// The resurrect button: asks for a rewarded advertisement; nothing happens when none can play.
    void Resurrect();
    /// Ends the offer without resurrection: the lost battle's result follows.
    void ClosePanel();
    /// The advertisement paid: the army stands up again and the battle goes on.
    void ConfirmResurrect();
    /// The advertisement closed without paying: the countdown goes on from where it stood.
    void FailResurrect();
    /// What the resurrect advertisement ends in: ConfirmResurrect or FailResurrect.
    [[nodiscard]] ads::RewardCompletion AdCompletion();
    /// Whether the network is reachable and a rewarded advertisement is ready.
    [[nodiscard]] bool CanResurrect();

protected:
    void OnActivate() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

private:
    void ShowTime();
};

}  // namespace ember::ui
