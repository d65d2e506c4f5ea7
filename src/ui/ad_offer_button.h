#pragma once
// A button that offers a rewarded advertisement wears one sprite while an advertisement can be
// offered and another while not. The owner keeps the picture and the sprite pair its scene sets,
// and refreshes the look when it always has: the panels every physics step, the wheel's claim
// button every frame. The view is made where it is used and holds nothing of its own.
#include <array>
#include <string>

namespace ember {
class Behaviour;
}

namespace ember::ui {

class Button;
class Image;

/// A button's two sprites: element 0 while an advertisement is on offer, element 1 while not.
using AdOfferSprites = std::array<std::string, 2>;

class AdOfferButton {
public:
    AdOfferButton(Image* image, const std::string& onOffer, const std::string& notOnOffer)
        : image_(image), onOffer_(onOffer), notOnOffer_(notOnOffer) {}
    AdOfferButton(Image* image, const AdOfferSprites& sprites) : AdOfferButton(image, sprites[0], sprites[1]) {}
    /// The picture on the button's own object; none for no button.
    AdOfferButton(const Button* button, const AdOfferSprites& sprites);

    /// Whether `asker` can offer a rewarded advertisement now: the network reachable and one ready.
    /// When the network is not reachable, the connectivity probe starts for `asker`.
    [[nodiscard]] static bool IsOnOffer(Behaviour& asker);

    /// Asks IsOnOffer and shows the matching sprite; returns the answer. A button without a
    /// picture asks nothing (so starts no probe) and counts as not on offer.
    bool Refresh(Behaviour& asker) const;
    /// Shows the sprite for an answer the owner has made itself (an offer with conditions of its own).
    void Show(bool isOnOffer) const;

private:
    Image* image_;
    const std::string& onOffer_;
    const std::string& notOnOffer_;
};

}  // namespace ember::ui
