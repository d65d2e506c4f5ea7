/*
 * Builds the scene objects behind the game's advertisements: a controller object for each of the
 * three kinds, a full-screen card and a banner strip along the bottom edge. BuildAdObjects is the
 * way in; it hands the ids to the controllers first and then lays out the two canvases. Each
 * canvas is assembled from plain UI objects, and the component that drives it, AdCard or
 * AdBannerView, is added last, once the objects it is given exist.
 */
#include "content/ad_objects.h"

#include <string>

#include "ads/ad_banner_view.h"
#include "ads/ad_card.h"
#include "ads/ads_controller_banner.h"
#include "ads/ads_controller_interstitial.h"
#include "ads/ads_controller_reward.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/ui_elements.h"
#include "ui/ui_controller.h"

namespace ember::content {
namespace {

constexpr int kAdCardSortOrder = 1000;  // over every other canvas, the developer panel included
constexpr int kBannerSortOrder = 900;   // over the game's screens, under a shown advertisement
constexpr glm::vec4 kBannerBackground{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kBannerCardColour{0.98f, 0.9f, 0.74f, 1.0f};
constexpr glm::vec4 kBannerTagColour{0.93f, 0.47f, 0.16f, 1.0f};
constexpr glm::vec4 kBannerTextColour{0.22f, 0.08f, 0.02f, 1.0f};
constexpr glm::vec4 kCardShade{0.04f, 0.03f, 0.08f, 0.94f};
constexpr glm::vec4 kCardArt{0.93f, 0.47f, 0.16f, 1.0f};
constexpr glm::vec4 kCardCaptionColour{0.22f, 0.08f, 0.02f, 1.0f};
constexpr glm::vec4 kCloseColour{0.96f, 0.96f, 0.96f, 1.0f};
constexpr glm::vec4 kCloseLabelColour{0.1f, 0.1f, 0.12f, 1.0f};
// Anchors on opposite corners with no extra size make the rectangle match its parent, whatever the
// parent's size.
constexpr ui::RectDesc kFullScreen{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}};

// The text starts empty in the default colour; callers set wording, weight and colour through the
// returned reference.
ui::Text& AddText(Scene& scene, GameObject& parent, std::string name, ui::RectDesc rect, float fontSize) {
    GameObject& object = scene.CreateObject(std::move(name), &parent);
    object.AddComponent<ui::RectTransform>(rect);
    return object.AddComponent<ui::Text>("", fontSize);
}

// The image keeps its default raycastTarget, unlike the decorative images here, which switch it
// off.
ui::Button& AddButton(Scene& scene, GameObject& parent, std::string name, ui::RectDesc rect, glm::vec4 colour) {
    GameObject& object = scene.CreateObject(std::move(name), &parent);
    object.AddComponent<ui::RectTransform>(rect);
    object.AddComponent<ui::Image>("", colour);
    return object.AddComponent<ui::Button>();
}

void BuildAdCard(Scene& scene) {
    GameObject& canvas = scene.CreateObject("AdCardCanvas");
    canvas.AddComponent<ui::RectTransform>();
    canvas.AddComponent<ui::Canvas>(ui::CanvasScalerDesc{}, kAdCardSortOrder);

    GameObject& panel = scene.CreateObject("adCardPanel", &canvas);
    panel.AddComponent<ui::RectTransform>(kFullScreen);
    // Borrowed pointers to objects of the scene, filled in as each one is built and complete
    // before AdCard receives them.
    ads::AdCard::Parts parts{.panel = &panel};
    // The whole card catches the pointer, so nothing under it can be pressed while it plays.
    parts.body = &AddButton(scene, panel, "adCardBody", kFullScreen, kCardShade);
    GameObject& art = scene.CreateObject("adCardArt", &panel);
    art.AddComponent<ui::RectTransform>(ui::RectDesc{.sizeDelta = {560, 560}});
    // With raycastTarget off, a press on the art is left to the card body behind it.
    art.AddComponent<ui::Image>("", kCardArt).raycastTarget = false;
    ui::Text& caption = AddText(scene, art, "adCardCaption", {.sizeDelta = {520, 80}}, 44);
    caption.text = "Your game here";
    caption.color = kCardCaptionColour;
    parts.title = &AddText(scene, panel, "adCardTitle",
                           {.anchorMin = {0.5f, 0.8f}, .anchorMax = {0.5f, 0.8f}, .sizeDelta = {640, 90}}, 54);
    parts.title->bold = true;
    parts.countdown = &AddText(scene, panel, "adCardCountdown",
                               {.anchorMin = {0.5f, 0.2f}, .anchorMax = {0.5f, 0.2f}, .sizeDelta = {640, 70}}, 40);
    // Anchor and pivot share the top right corner, so the offset is a plain margin: the button
    // spans 24 to 184 units from the right edge and 24 to 96 from the top.
    parts.closeButton = &AddButton(scene, panel, "adCardClose",
                                   {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1},
                                    .anchoredPosition = {-24, -24}, .sizeDelta = {160, 72}},
                                   kCloseColour);
    // kFullScreen is relative to the parent, so here it fills only the button.
    ui::Text& closeLabel = AddText(scene, parts.closeButton->Object(), "adCardCloseLabel", kFullScreen, 34);
    closeLabel.text = "Close";
    closeLabel.color = kCloseLabelColour;

    // Title and countdown were left empty above because their wording depends on the kind of
    // advertisement; AdCard gets both sets here.
    canvas.AddComponent<ads::AdCard>(parts, ads::AdCard::Texts{.rewardedTitle = "Sponsored video",
                                                               .interstitialTitle = "Sponsored",
                                                               .rewardedCountdown = "Reward in {0} s",
                                                               .interstitialCountdown = "Ends in {0} s"});
}

// The banner: a white strip along the bottom edge holding a small card of our own with an "AD"
// tag. It catches presses, as a banner does, so nothing under it is touched by mistake.
void BuildBannerStrip(Scene& scene, const std::string& unitId) {
    GameObject& canvas = scene.CreateObject("AdBannerCanvas");
    canvas.AddComponent<ui::RectTransform>();
    canvas.AddComponent<ui::Canvas>(ui::CanvasScalerDesc{}, kBannerSortOrder);

    GameObject& strip = scene.CreateObject("adBanner", &canvas);
    // Stretched across the full width with its pivot on the bottom edge, so the strip rises
    // kBannerHeight from there.
    strip.AddComponent<ui::RectTransform>(ui::RectDesc{.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0},
                                                       .sizeDelta = {0, content::kBannerHeight}});
    strip.AddComponent<ui::Image>("", kBannerBackground);
    GameObject& card = scene.CreateObject("adBannerCard", &strip);
    // Centred and 16 units lower than the strip, which leaves 8 above and 8 below.
    card.AddComponent<ui::RectTransform>(ui::RectDesc{.sizeDelta = {640, content::kBannerHeight - 16}});
    card.AddComponent<ui::Image>("", kBannerCardColour).raycastTarget = false;
    GameObject& tag = scene.CreateObject("adBannerTag", &card);
    tag.AddComponent<ui::RectTransform>(ui::RectDesc{.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .pivot = {0, 0.5f},
                                                     .anchoredPosition = {16, 0}, .sizeDelta = {76, 52}});
    tag.AddComponent<ui::Image>("", kBannerTagColour).raycastTarget = false;
    ui::Text& tagText = AddText(scene, tag, "adBannerTagText", kFullScreen, 32);
    tagText.text = "AD";
    tagText.bold = true;
    // Shares the close button's background colour, so a change to that constant recolours this
    // text too.
    tagText.color = kCloseColour;
    // Keeps the caption clear of the tag, which ends at 16 + 76 = 92. The width is 640 - 120 =
    // 520, and with a centred pivot the shift of 46 puts it from 106 to 626 on the card.
    ui::Text& caption = AddText(scene, card, "adBannerCaption",
                                {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .anchoredPosition = {46, 0}, .sizeDelta = {-120, 0}}, 36);
    caption.text = "Your game here";
    caption.color = kBannerTextColour;
    // The strip starts hidden. The view sits on the canvas, which stays active, so hiding the
    // strip does not deactivate the view's own object.
    strip.SetActive(false);
    canvas.AddComponent<ads::AdBannerView>(strip, unitId);
}

}  // namespace

// Each call creates a complete new set of objects, with no check for an earlier one.
void BuildAdObjects(Scene& scene, const AdIds& ids) {
    // The interstitial controller starts the SDK: it comes first so the others' subscriptions are
    // in place before the SDK's answer (a frame later in any case).
    auto& interstitial = scene.CreateObject("AdsControllerInterstitial").AddComponent<ads::AdsControllerInterstitial>();
    interstitial.adUnitId = ids.interstitialAdUnitId;
    interstitial.sdkKey = ids.sdkKey;
    auto& reward = scene.CreateObject("AdsControllerReward").AddComponent<ads::AdsControllerReward>();
    reward.adUnitId = ids.rewardedAdUnitId;
    auto& banner = scene.CreateObject("AdsControllerBanner").AddComponent<ads::AdsControllerBanner>();
    banner.bannerAdUnitId = ids.bannerAdUnitId;
    BuildAdCard(scene);
    // The view gets the same unit id as the banner controller above; the two must stay equal to
    // mean the same banner.
    BuildBannerStrip(scene, ids.bannerAdUnitId);
}

}  // namespace ember::content
