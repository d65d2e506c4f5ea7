/*
 * Asks the ads code whether a rewarded advertisement can be offered and writes the matching one of
 * two sprites to the button's image, skipping a null image.
 */
#include "ui/ad_offer_button.h"

#include "ads/ads_controller_reward.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/ui_elements.h"

namespace ember::ui {

// The null test comes first because the image is looked up through the button's object.
AdOfferButton::AdOfferButton(const Button* button, const AdOfferSprites& sprites)
    : AdOfferButton(button == nullptr ? nullptr : button->Object().GetComponent<Image>(), sprites) {}

bool AdOfferButton::IsOnOffer(Behaviour& asker) { return ads::CanOfferRewardAd(asker); }

bool AdOfferButton::Refresh(Behaviour& asker) const {
    if (image_ == nullptr) return false;
    const bool isOnOffer = IsOnOffer(asker);
    Show(isOnOffer);
    return isOnOffer;
}

void AdOfferButton::Show(bool isOnOffer) const {
    if (image_ != nullptr) image_->sprite = isOnOffer ? onOffer_ : notOnOffer_;
}

}  // namespace ember::ui
