#pragma once
// The full-screen card a shown advertisement takes in the game: a panel over everything with a
// title, a countdown and a close control. The ad mediation layer runs the advertisement and tells
// the card what to show; the close control hands the decision back to it. The look (texts,
// colours, layout) is content's.
#include <string>

#include "platform/ads/ad_mediation.h"
#include "platform/runtime/component.h"

namespace ember::ui { class Text; class Button; }

namespace ember::ads {

class AdCard : public Behaviour, public mediation::AdCardView {
public:
    struct Parts {
        GameObject* panel = nullptr;  // shown while an advertisement runs
        ui::Text* title = nullptr;
        ui::Text* countdown = nullptr;
        ui::Button* closeButton = nullptr;
        ui::Button* body = nullptr;    // a tap on the advertisement itself
    };
    struct Texts {
        std::string rewardedTitle;
        std::string interstitialTitle;
        std::string rewardedCountdown;      // fmt pattern, {0} = whole seconds left
        std::string interstitialCountdown;  // fmt pattern, {0} = whole seconds left
    };

    AdCard(GameObject& object, Parts parts, Texts texts)
        : Behaviour(object), parts_(parts), texts_(std::move(texts)) {}

    void ShowCard(const mediation::ShowingAd& ad) override;
    void UpdateCard(const mediation::ShowingAd& ad) override;
    void HideCard() override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    [[nodiscard]] mediation::AdMediation& Sdk() const;

    Parts parts_;
    Texts texts_;
};

}  // namespace ember::ads
