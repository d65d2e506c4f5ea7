/*
 * Assembles the game's overlay interface in code: helpers create objects under a parent, add their
 * components and store pointers to them in the UIController, and the buttons' listeners call back
 * into that controller. Later siblings are drawn over earlier ones, so the order of calls in
 * BuildHud is part of the layout, and some steps also read pointers that earlier steps have
 * stored. Indicators and flying coins are not built here directly but described as pool templates,
 * whose callbacks fill in a root object. BuildIndicatorLayout runs after BuildHud, because it uses
 * the battle panel and finds other objects by name.
 */
#include "content/battle_hud.h"

#include <memory>
#include <string>

#include "arena/entity_zone_target_indicator.h"
#include "arena/indicator_layout.h"
#include "content/ad_objects.h"
#include "content/circle_marker_objects.h"
#include "content/collection_panels.h"
#include "content/hud_parts.h"
#include "content/lobby_hud.h"
#include "content/rescue_panels.h"
#include "content/tutorial_objects.h"
#include "content/debug_panel_objects.h"
#include "content/settings_panel.h"
#include "arena/game_controller.h"
#include "platform/ui/joystick.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/ui_elements.h"
#include "platform/ui/ui_state_animator.h"
#include "ui/back_key.h"
#include "ui/battle_balance.h"
#include "ui/card_info_panel.h"
#include "ui/fly_coin.h"
#include "ui/joystick_view.h"
#include "ui/money_label.h"
#include "ui/start_fight_button.h"
#include "ui/ui_controller.h"

namespace ember::content {
namespace {

constexpr glm::vec4 kPlayerPanelTint{0.55f, 0.8f, 1.0f, 0.92f};
constexpr glm::vec4 kEnemyPanelTint{1.0f, 0.55f, 0.5f, 0.92f};

constexpr glm::vec2 kIndicatorSize{230, 58};   // canvas units: room for four digits on each side
constexpr float kIndicatorYOffset = 3.0f;      // m above a zone's centre
constexpr glm::vec2 kEdgeArrowSize{40, 40};
constexpr float kEdgeArrowGap = 2.0f;
// Canvas units: a pinned panel (its pivot at its foot) stays whole on screen, its arrow too.
constexpr float kIndicatorBorderInset = 125.0f + kEdgeArrowSize.x;
// The player's own panel: a gold frame round it and a "YOU" tab on top, so it never reads as an enemy's.
constexpr glm::vec4 kPlayerFrameColour{1.0f, 0.84f, 0.25f, 1.0f};
constexpr float kPlayerFrameWidth = 5.0f;
constexpr float kYouTabHeight = 34.0f;
constexpr float kIndicatorFontSize = 26.0f;
constexpr glm::vec2 kCoinSize{54, 54};
// Used both to create the balance and to find it again in BuildIndicatorLayout, so the two cannot
// drift apart.
constexpr const char* kBattleBalanceName = "battleBalance";

// --- Pooled templates -------------------------------------------------------------------------------

// An icon and its number, side by side, within a row of the panel.
ui::Text& Stat(Scene& scene, GameObject& panel, const char* name, const char* icon, float left, float right) {
    // The cell's sides are shares of the panel's width: 0 to 0.5 of an indicator 230 wide gives a
    // cell of 115.
    GameObject& cell = Element(scene, name, panel, {.anchorMin = {left, 0}, .anchorMax = {right, 1}, .sizeDelta = {0, 0}});
    Picture(scene, "Icon", cell, {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .pivot = {0, 0.5f},
                                  .anchoredPosition = {6, 0}, .sizeDelta = {32, 32}}, icon);
    // The icon ends at 6 + 32 = 38. Taking 38 off the width and shifting the centre by half of
    // that, 19, makes the label run from the icon's edge to the cell's right edge.
    ui::Text& value = Label(scene, "Value", cell, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .anchoredPosition = {19, 0},
                                                   .sizeDelta = {-38, 0}}, "0", kIndicatorFontSize);
    value.color = glm::vec4(1.0f);
    return value;
}

void MarkAsPlayers(Scene& scene, GameObject& visible) {
    // Stretched over the panel and enlarged by twice the frame's width, it shows 5 units on every
    // side once the panel is drawn on top. The tab then stands on the frame's upper edge.
    GameObject& frame = Element(scene, "PlayerFrame", visible, {.anchorMin = {0, 0}, .anchorMax = {1, 1},
                                                                 .sizeDelta = glm::vec2(2.0f * kPlayerFrameWidth)});
    frame.AddComponent<ui::Image>("", kPlayerFrameColour).raycastTarget = false;
    GameObject& tab = Element(scene, "YouTab", visible, {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 0},
                                                         .anchoredPosition = {0, kPlayerFrameWidth}, .sizeDelta = {84, kYouTabHeight}});
    tab.AddComponent<ui::Image>("", kPlayerFrameColour).raycastTarget = false;
    Label(scene, "Text", tab, kFullScreen, "YOU", 24.0f).color = {0.2f, 0.12f, 0.0f, 1.0f};
}

ObjectTemplate IndicatorTemplate(const char* name, glm::vec4 tint, bool isPlayers) {
    // The callback runs after this function has returned, so it holds its own copies of the tint
    // and the flag.
    return {name, [tint, isPlayers](GameObject& root) {
                Scene& scene = root.GetScene();
                // Anchored at the parent's lower left corner, so a position is counted from there;
                // the pivot at the foot makes the panel stand on that point.
                root.AddComponent<ui::RectTransform>(ui::RectDesc{.anchorMin = {0, 0}, .anchorMax = {0, 0},
                                                                   .pivot = {0.5f, 0}, .sizeDelta = kIndicatorSize});
                auto& indicator = root.AddComponent<arena::EntityZoneTargetIndicator>();
                // Everything drawn hangs under this child while the component sits on the root, so
                // the panel can be hidden without switching off the object that carries the
                // component.
                GameObject& visible = Element(scene, "TargetIndicator", root, kFullScreen);
                if (isPlayers) MarkAsPlayers(scene, visible);  // first: drawn under the panel
                Picture(scene, "Back", visible, kFullScreen, "panel_dark", tint).raycastTarget = false;
                indicator.TargetIndicator = &visible;
                indicator.isPlayerLabel = isPlayers;
                // Frame and tab stick out above the panel's own rectangle by 5 + 34 = 39 units,
                // which the rectangle's size does not tell.
                if (isPlayers) indicator.topExtra = kPlayerFrameWidth + kYouTabHeight;
                GameObject& arrow = Picture(scene, "EdgeArrow", visible, {.sizeDelta = kEdgeArrowSize}, "indicator_arrow", tint).Object();
                arrow.GetComponent<ui::Image>()->raycastTarget = false;
                // Starts hidden, as does the money tab below; the indicator gets pointers to both.
                arrow.SetActive(false);
                indicator.edgeArrow = arrow.GetComponent<ui::RectTransform>();
                indicator.edgeArrowGap = kEdgeArrowGap;
                indicator.healthText = &Stat(scene, visible, "Health", "icon_health", 0.0f, 0.5f);
                indicator.damageText = &Stat(scene, visible, "Damage", "icon_damage", 0.5f, 1.0f);
                GameObject& tab = Element(scene, "moneyCountTab", visible,
                                          {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 0},
                                           .anchoredPosition = {0, 4}, .sizeDelta = {120, 44}});
                tab.AddComponent<ui::Image>("panel_dark", glm::vec4(1.0f, 0.85f, 0.3f, 0.95f)).raycastTarget = false;
                indicator.moneyCountText = &Stat(scene, tab, "Money", "coin", 0.0f, 1.0f);
                indicator.moneyCountTab = &tab;
                tab.SetActive(false);
                // The inset is 125 + 40 = 165 units. Half the panel is 115, and with the gap of 2
                // and the arrow of 40 that comes to 157, which leaves 8 to spare.
                indicator.OutOfSightOffset = kIndicatorBorderInset;
                indicator.YOffset = kIndicatorYOffset;
            }};
}

ObjectTemplate FlyCoinTemplate() {
    return {arena::kFlyCoinName, [](GameObject& root) {
                // Counted from the parent's lower left corner, like the indicators.
                root.AddComponent<ui::RectTransform>(ui::RectDesc{.anchorMin = {0, 0}, .anchorMax = {0, 0}, .sizeDelta = kCoinSize});
                root.AddComponent<ui::Image>("coin").raycastTarget = false;
                root.AddComponent<ui::FlyCoin>();
            }};
}

// --- Button animations -------------------------------------------------------------------------------

// The fight button blinks while no unit can be bought: it swells a little and dims in time.
std::shared_ptr<const ui::UiStateAnimatorDesc> FightButtonAnimation() {
    // The state names come from the ui constants, so a trigger and its state stay matched. Idle
    // sets nothing but its name and so keeps the default look.
    return std::make_shared<ui::UiStateAnimatorDesc>(ui::UiStateAnimatorDesc{
        .states = {{.name = std::string(ui::kFightIdleTrigger)},
                   {.name = std::string(ui::kFightBlinkTrigger), .from = {}, .to = {.scale = 1.06f, .brightness = 0.75f},
                    .periodSeconds = 0.8f}}});
}

// The claim button breathes while an advertisement can pay the wheel, and stands smaller and
// faded while none can.
std::shared_ptr<const ui::UiStateAnimatorDesc> ClaimButtonAnimation() {
    // The active state swings between the normal look and 1.07 times the size, with a period of
    // 1.1 seconds. The other state gives only a starting look and no period, so it has no swing of
    // its own.
    return std::make_shared<ui::UiStateAnimatorDesc>(ui::UiStateAnimatorDesc{
        .states = {{.name = ui::kClaimActiveState, .from = {}, .to = {.scale = 1.07f}, .periodSeconds = 1.1f},
                   {.name = ui::kClaimUnactiveState, .from = {.scale = 0.94f, .alpha = 0.7f, .brightness = 0.85f}}},
        .blendSeconds = 0.25f});
}

// --- The canvas ------------------------------------------------------------------------------------

// The balance in battle, where the lobby's stands: the coin the battle's coins fly to, and the count.
void BuildBattleBalance(Scene& scene, GameObject& battleHud, ui::UIController& screens) {
    GameObject& balance = Element(scene, kBattleBalanceName, battleHud, {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1},
                                                                         .anchoredPosition = {16, -14}, .sizeDelta = {300, 72}});
    Picture(scene, "Back", balance, kFullScreen, "panel_dark", {1, 1, 1, 0.85f}).raycastTarget = false;
    screens.coinShower.battleBalanceCoin = &Picture(scene, "battleBalanceCoin", balance, {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f},
                                                                               .pivot = {0, 0.5f}, .anchoredPosition = {8, 0},
                                                                               .sizeDelta = {60, 60}}, "coin").Object();
    // On a panel 300 wide the text is 216 wide and centred at 188, so it runs from 80 to 296; the
    // coin before it ends at 68.
    ui::Text& count = Label(scene, "battleMoneyText", balance, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .anchoredPosition = {38, 0},
                                                               .sizeDelta = {-84, 0}}, "0", 46.0f);
    count.align = ui::TextAlign::Left;
    // The MoneyLabel sits on the text's own object, and the BattleBalance on the panel gets a
    // pointer to it.
    balance.AddComponent<ui::BattleBalance>().label = &count.Object().AddComponent<ui::MoneyLabel>();
}

void BuildLobbyPanel(Scene& scene, GameObject& canvas, ui::UIController& screens) {
    GameObject& lobby = Element(scene, "lobbyPanel", canvas, kFullScreen);
    ui::Button& fight = TextButton(scene, "startFightBtn", lobby,
                                   {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0},
                                    .anchoredPosition = {0, kBannerHeight + 12}, .sizeDelta = {380, 110}},
                                   "button_green", "FIGHT");
    // The listener refers to the controller itself, not to this function's parameter, so it stays
    // valid after the return; the controller has to outlive the button. The same holds for the
    // other listeners in this file.
    fight.AddListener([&screens] { screens.StartBattle(); });
    fight.Object().AddComponent<ui::UiStateAnimator>(FightButtonAnimation());
    screens.lobbyPanel = &lobby;
    BuildLobbyControls(scene, lobby, fight.Object(), screens);
}

void BuildJoystick(Scene& scene, GameObject& canvas, ui::UIController& screens) {
    GameObject& movement = Element(scene, kJoystickName, canvas, kFullScreen);
    auto& stick = movement.AddComponent<Joystick>();
    // Built before the knob so that the knob is drawn on top. BuildIndicatorLayout looks up both
    // objects by these names, so a new name has to be changed there too.
    auto& base = Picture(scene, "JoystickBase", movement, {.sizeDelta = {220, 220}}, "joystick_base", {1, 1, 1, 0.75f});
    auto& knob = Picture(scene, "JoystickKnob", movement, {.sizeDelta = {100, 100}}, "joystick_knob");
    // The view takes references to the stick and both rectangles, so all three must exist by now.
    movement.AddComponent<ui::JoystickView>(stick, *base.Object().GetComponent<ui::RectTransform>(),
                                            *knob.Object().GetComponent<ui::RectTransform>());
    // Starts switched off; the controller gets the whole object and can show stick, base and knob
    // in one step.
    movement.SetActive(false);
    screens.battleHud.gameJoystick = &movement;
}

// The result screen, top to bottom: the title, the wheel with its pointer, the amount, the claim
// button (where the next-level and replay buttons come once the wheel has paid) and no-thanks.
constexpr glm::vec4 kResultShade{0.05f, 0.03f, 0.1f, 0.72f};
constexpr glm::vec2 kWheelSize{600, 600};
constexpr glm::vec2 kResultButtonSize{420, 130};

// Centred across the parent, with y as a share of its height from the bottom: 0.56 lies a little
// above the middle.
ui::RectDesc At(float y, glm::vec2 size) { return {.anchorMin = {0.5f, y}, .anchorMax = {0.5f, y}, .sizeDelta = size}; }

void BuildWheel(Scene& scene, GameObject& result, ui::UIController& screens) {
    const ui::RectDesc wheelRect = At(0.56f, kWheelSize);
    // Created before the wheel, so it lies behind it; at 1.3 times the size, 780 units, it shows
    // as a halo round the rim.
    GameObject& glow = Picture(scene, "wheelParticle", result, At(0.56f, kWheelSize * 1.3f), "glow", {1.0f, 0.85f, 0.3f, 0.6f}).Object();
    glow.SetActive(false);
    Picture(scene, "wheel", result, wheelRect, "wheel");
    // The pointer turns about the wheel's centre: a needle from the hub out to the rim.
    GameObject& stopper = Element(scene, "wheelStopper", result, wheelRect);
    // The pivot lies 12% up the needle: 30 of its 250 units reach behind the hub and 220 ahead. As
    // the stopper shares the wheel's rectangle, turning the stopper swings the needle about the
    // wheel's centre.
    Picture(scene, "wheelNeedle", stopper, {.pivot = {0.5f, 0.12f}, .sizeDelta = {70, 250}}, "wheel_pointer");
    screens.result.wheelParticle = &glow;
    screens.result.wheelStopper = &stopper;
}

void BuildResultButtons(Scene& scene, GameObject& result, ui::UIController& screens) {
    // Both clear of the banner along the bottom edge.
    const ui::RectDesc button = At(0.205f, kResultButtonSize);
    // The claim, next-level and replay buttons share one rectangle, so only one of them can be
    // shown at a time without covering another.
    GameObject& claim = Element(scene, "wheelClaimBtn", result, button);
    screens.result.wheelClaimBtn = &claim.AddComponent<ui::Image>("button_green");
    screens.result.claimButtonSprites = {"button_green", "button_grey"};
    Picture(scene, "AdIcon", claim, {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .anchoredPosition = {58, 4},
                                     .sizeDelta = {64, 64}}, "icon_ad");
    screens.result.wheelClaimBtnText = &Label(scene, "wheelClaimBtnText", claim,
                                       {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .anchoredPosition = {36, 4}, .sizeDelta = {-72, 0}},
                                       "0", 52.0f);
    claim.AddComponent<ui::Button>().AddListener([&screens] { screens.WheelClaimWin(); });
    // The controller keeps the image, the text and the animator separately, so it can change the
    // sprite, the amount and the movement each on its own.
    screens.result.wheelClaimBtnAnimation = &claim.AddComponent<ui::UiStateAnimator>(ClaimButtonAnimation());

    ui::Button& noThanks = TextButton(scene, "wheelNoThanksBtn", result, At(0.115f, {360, 90}), "", "No, thanks");
    noThanks.Object().GetComponent<ui::Image>()->color = glm::vec4(0.0f);  // only the words show
    // Relies on TextButton naming its label "Text"; a different child name there would break this
    // lookup.
    noThanks.Object().FindChild("Text")->GetComponent<ui::Text>()->fontSize = 40.0f;
    noThanks.AddListener([&screens] { screens.WheelDontClaimWin(); });

    ui::Button& next = TextButton(scene, "wheelNextLevelBtn", result, button, "button_green", "NEXT");
    next.AddListener([&screens] { screens.WheelNextLevel(); });
    ui::Button& replay = TextButton(scene, "wheelReplayBtn", result, button, "button_orange", "REPLAY");
    replay.AddListener([&screens] { screens.WheelReplayLevel(); });

    screens.result.wheelNoThanksBtn = &noThanks.Object();
    screens.result.wheelNextLevelBtn = &next.Object();
    screens.result.wheelReplayBtn = &replay.Object();
}

void BuildResultPanel(Scene& scene, GameObject& canvas, ui::UIController& screens) {
    GameObject& result = HiddenPanel(scene, "resultScreenPanel", canvas);
    result.AddComponent<ui::Image>("", kResultShade);
    const ui::RectDesc title = At(0.87f, {680, 140});
    // Both titles take the same rectangle, so the controller gets them as separate objects and has
    // to show just one.
    ui::Text& win = Label(scene, "resultWinTitle", result, title, "VICTORY", 104.0f);
    win.color = {1.0f, 0.85f, 0.3f, 1.0f};
    ui::Text& lose = Label(scene, "resultLoseTitle", result, title, "DEFEAT", 104.0f);
    lose.color = {0.95f, 0.4f, 0.4f, 1.0f};
    BuildWheel(scene, result, screens);
    // The amount, with the coin the wheel's coin shower starts from.
    GameObject& amount = Element(scene, "wheelWinMoney", result, At(0.3f, {300, 90}));
    // Centred at 40 and 76 wide, the coin covers 2 to 78 of the row's 300 units; the amount's
    // label covers 80 to 300.
    GameObject& coin = Picture(scene, "resultCoins", amount, {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f},
                                                             .anchoredPosition = {40, 0}, .sizeDelta = {76, 76}}, "coin").Object();
    screens.result.wheelWinMoneyText = &Label(scene, "wheelWinMoneyText", amount,
                                       {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .anchoredPosition = {40, 0}, .sizeDelta = {-80, 0}},
                                       "0", 72.0f);
    screens.result.wheelWinMoneyText->color = {1.0f, 0.9f, 0.45f, 1.0f};
    BuildResultButtons(scene, result, screens);
    screens.result.resultScreenPanel = &result;
    screens.result.resultWinTitle = &win.Object();
    screens.result.resultLoseTitle = &lose.Object();
    screens.result.resultCoins = &coin;
    BuildSettingsButton(scene, result, screens);
}

// Each panel closes as its own close control closes it.
void BuildBackKey(GameObject& canvas, ui::UIController& screens, GameObject& debugPanel) {
    // The returned closure copies the pointer, because it is called long after this function and
    // its locals are gone.
    const auto hide = [](GameObject* panel) { return [panel] { panel->SetActive(false); }; };
    ui::UIController* controller = &screens;
    // Card info, settings and debug panel are listed in the reverse of the order in which BuildHud
    // creates them, so the one drawn on top comes first. Card info and settings close through the
    // controller; the others are merely switched off.
    canvas.AddComponent<ui::BackKey>().panels = {
        {&screens.collection.cardInfoPanel->Object(), [controller] { controller->CloseCardInfo(); }},
        {screens.settingsPanel, [controller] { controller->CloseSettings(); }},
        {&debugPanel, hide(&debugPanel)},
        {screens.collectionPanel, hide(screens.collectionPanel)},
        {screens.gameModesPanel, hide(screens.gameModesPanel)},
    };
}

}  // namespace

void AddHudObjectTemplates(GameBuild& build) {
    // The two indicators differ in tint and in the player's marks; everything else comes from one
    // template function, so a change there reaches both.
    build.AddToPool(IndicatorTemplate(ui::kPlayerIndicatorName, kPlayerPanelTint, true));
    build.AddToPool(IndicatorTemplate(ui::kEnemyIndicatorName, kEnemyPanelTint, false));
    build.AddToPool(FlyCoinTemplate());
}

void BuildHud(Scene& scene, ui::UIController& screens) {
    GameObject& canvas = scene.CreateObject("OverlayCanvas");
    canvas.AddComponent<ui::RectTransform>();
    screens.battleHud.OverlayCanvas = &canvas.AddComponent<ui::Canvas>();
    BuildLobbyPanel(scene, canvas, screens);
    // Stored before the next two calls, which build the settings button and the balance inside
    // this panel.
    screens.battleHud.inGamePanel = &HiddenPanel(scene, "inGamePanel", canvas);
    BuildSettingsButton(scene, *screens.battleHud.inGamePanel, screens);
    BuildBattleBalance(scene, *screens.battleHud.inGamePanel, screens);
    BuildCircleMarkerHolder(scene, canvas);  // over the zones' indicators, under every later panel
    BuildJoystick(scene, canvas, screens);
    // Needs the lobby panel and the joystick, whose pointers the earlier calls have stored in the
    // controller.
    BuildTutorial(scene, *screens.lobbyPanel, *screens.battleHud.gameJoystick, screens);
    BuildResultPanel(scene, canvas, screens);
    BuildRescuePanels(scene, canvas, screens);
    // The coins fly over the result and chest screens' shade, to the balance shown above them.
    screens.coinShower.flyCoinPanel = &Element(scene, "flyCoinPanel", canvas, kFullScreen);
    GameObject& debugPanel = BuildDebugPanels(scene, canvas, screens);
    BuildSettingsPanel(scene, canvas, screens);  // over everything it pauses
    BuildCardInfoPanel(scene, canvas, screens);
    BuildNoAdNotice(scene, canvas, screens);
    // Reads the controller's panel pointers at once and keeps copies, so it has to follow the
    // functions that build those panels. A panel replaced later would not be noticed.
    BuildBackKey(canvas, screens, debugPanel);
    // Created last and therefore drawn over all the panels above.
    BuildProgressNotice(scene, canvas);
}

void BuildIndicatorLayout(Scene& scene, ui::UIController& screens) {
    // Dereferences the battle panel, so BuildHud must have run.
    auto& layout = screens.battleHud.inGamePanel->AddComponent<arena::IndicatorLayout>();
    layout.indicatorParent = screens.battleHud.inGamePanel;
    // The pointers are collected once, here: a part created or replaced afterwards is not in the
    // list. The joystick's parts and the balance come from BuildHud under the same names.
    layout.fixedParts = {screens.battleHint.tutorialHand, scene.FindAny("JoystickBase"), scene.FindAny("JoystickKnob"),
                         scene.FindAny(kCircleMarkerName), scene.FindAny(kCircleWarningName), scene.FindAny(kBattleBalanceName)};
    const GameObject* canvas = scene.FindAny("OverlayCanvas");
    // The name must match the one BuildHud gives the canvas; if no such object is found, the
    // rectangle stays null.
    layout.canvasRect = canvas != nullptr ? canvas->GetComponent<ui::RectTransform>() : nullptr;
}

}  // namespace ember::content
