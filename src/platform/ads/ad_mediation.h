#pragma once
// The ad mediation SDK the game talks to: ours, a simulated mediation layer. It offers the SDK's
// operations (key, initialisation, load / ready / show for rewarded and interstitial units, a
// banner, a debugger screen) and its callbacks, and plays the ad network's part from its settings:
// loads take a delay and fill or fail by chance, shows may fail to display.
//
// Usage: the program makes one, configures it, adds it as a frame system and lends it to the
// runtime's services. Controllers subscribe their callbacks, then load and show by unit id.
//
// Threading and timing: main thread only. Nothing is called back from inside an operation: every
// callback is queued and delivered at the start of a later frame (the input phase), between
// frames, as the game expects of the SDK. Its clock is unscaled real time (a paused game does
// not pause an advertisement). Chance comes from its own seeded generator, so a run with the same
// seed repeats.
//
// A shown full-screen advertisement is an ad card: the layer keeps its countdown and lends it to
// an AdCardView (drawn by the game's content), whose close control calls CloseShowingAd. A
// rewarded advertisement reports its reward only when the countdown has run out; one closed
// earlier is hidden without a reward.
//
// Not offered: several ads loaded per unit, placements and custom data, revenue figures.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/runtime/frame_system.h"
#include "platform/runtime/random.h"

namespace ember::mediation {

enum class AdFormat { Rewarded, Interstitial, Banner };

/// The simulated ad network's behaviour.
struct AdNetworkDesc {
    float fillRate = 0.9f;            // share of loads that find an advertisement, 0..1
    float loadFailureRate = 0.05f;    // share of loads that fail outright (a network error), 0..1
    float displayFailureRate = 0.0f;  // share of shows that fail to display, 0..1
    float loadDelaySeconds = 1.0f;    // s from a load request to its answer
    float showSeconds = 5.0f;         // s an advertisement runs before it may pay and closes
    std::uint64_t seed = 1;           // of the layer's own generator
};

/// Error codes the callbacks carry.
inline constexpr int kErrorNoFill = 204;
inline constexpr int kErrorNetwork = -1009;
inline constexpr int kErrorNotReady = -24;
inline constexpr int kErrorDisplay = -23;

struct AdError {
    int code = 0;
    std::string message;
};

/// The callbacks of a rewarded or an interstitial unit; an empty one is not called.
struct FullScreenCallbacks {
    std::function<void(const std::string& unitId)> onLoaded{};
    std::function<void(const std::string& unitId, const AdError&)> onLoadFailed{};
    std::function<void(const std::string& unitId)> onDisplayed{};
    std::function<void(const std::string& unitId, const AdError&)> onDisplayFailed{};
    std::function<void(const std::string& unitId)> onClicked{};
    std::function<void(const std::string& unitId)> onRevenuePaid{};
    std::function<void(const std::string& unitId)> onHidden{};
    std::function<void(const std::string& unitId)> onRewardReceived{};  // rewarded units only
};

struct BannerCallbacks {
    std::function<void(const std::string& unitId)> onLoaded{};
    std::function<void(const std::string& unitId, const AdError&)> onLoadFailed{};
    std::function<void(const std::string& unitId)> onClicked{};
    std::function<void(const std::string& unitId)> onRevenuePaid{};
    std::function<void(const std::string& unitId)> onExpanded{};
    std::function<void(const std::string& unitId)> onCollapsed{};
};

enum class BannerPosition { BottomCenter, TopCenter };

/// The full-screen advertisement on screen now.
struct ShowingAd {
    AdFormat format = AdFormat::Rewarded;
    std::string unitId;
    float totalSeconds = 0.0f;
    float remainingSeconds = 0.0f;  // counts down to 0
};

/// Draws the ad card; the game's content provides it.
class AdCardView {
public:
    virtual ~AdCardView() = default;
    virtual void ShowCard(const ShowingAd& ad) = 0;
    virtual void UpdateCard(const ShowingAd& ad) = 0;  // every frame while shown
    virtual void HideCard() = 0;
};

class AdMediation : public FrameSystem {
public:
    explicit AdMediation(const AdNetworkDesc& desc = {});

    /// Replaces the network's behaviour and reseeds the generator.
    void Configure(const AdNetworkDesc& desc);
    /// A test world's switch: with fill off every later load fails with "no fill".
    void SetFillEnabled(bool isEnabled) { fillEnabled_ = isEnabled; }
    [[nodiscard]] bool IsFillEnabled() const { return fillEnabled_; }
    /// A test world's switch for the reward callback of a rewarded advertisement that ran to its
    /// end, as some real mediations deliver it: `count` times instead of once, and with `isLate`
    /// a frame after the advertisement was hidden instead of just before.
    void SetRewardDelivery(int count, bool isLate) {
        rewardCount_ = count;
        isRewardLate_ = isLate;
    }

    // SDK start.
    /// Every subscription names its owner, so an owner that goes away can take all of its back.
    void SubscribeInitialized(const void* owner, std::function<void()> callback);
    void Unsubscribe(const void* owner);
    void SetSdkKey(std::string key) { sdkKey_ = std::move(key); }
    /// Reports initialisation to every subscriber in the next frame; a later call does nothing.
    void InitializeSdk();
    [[nodiscard]] bool IsInitialized() const { return initialized_; }
    [[nodiscard]] const std::string& SdkKey() const { return sdkKey_; }

    // Rewarded and interstitial units: one subscriber per format; a new one replaces the last.
    void SubscribeRewarded(const void* owner, FullScreenCallbacks callbacks) {
        rewarded_ = {owner, std::move(callbacks)};
    }
    void SubscribeInterstitial(const void* owner, FullScreenCallbacks callbacks) {
        interstitial_ = {owner, std::move(callbacks)};
    }
    /// Starts loading unless the unit is loading or ready. Ignored before initialisation.
    void LoadRewardedAd(const std::string& unitId) { Load(AdFormat::Rewarded, unitId); }
    void LoadInterstitial(const std::string& unitId) { Load(AdFormat::Interstitial, unitId); }
    [[nodiscard]] bool IsRewardedAdReady(const std::string& unitId) const { return IsReady(AdFormat::Rewarded, unitId); }
    [[nodiscard]] bool IsInterstitialReady(const std::string& unitId) const {
        return IsReady(AdFormat::Interstitial, unitId);
    }
    /// Shows the unit's ready advertisement; without one (or with another on screen) reports a
    /// display failure. Either way the answer comes in a later frame, never from inside the call.
    void ShowRewardedAd(const std::string& unitId) { Show(AdFormat::Rewarded, unitId); }
    void ShowInterstitial(const std::string& unitId) { Show(AdFormat::Interstitial, unitId); }

    // The banner: one per unit, hidden until shown. Its callbacks are accepted and never needed.
    void CreateBanner(const std::string& unitId, BannerPosition position);
    void SetBannerBackgroundColor(const std::string& unitId, glm::vec4 color);
    void SetBannerExtraParameter(const std::string& unitId, const std::string& key, const std::string& value);
    void SetMRecExtraParameter(const std::string& unitId, const std::string& key, const std::string& value);
    void SubscribeBanner(const void* owner, BannerCallbacks callbacks) { banner_ = {owner, std::move(callbacks)}; }
    void ShowBanner(const std::string& unitId);
    void HideBanner(const std::string& unitId);
    [[nodiscard]] bool IsBannerShowing(const std::string& unitId) const;
    [[nodiscard]] std::optional<std::string> BannerExtraParameter(const std::string& unitId, const std::string& key) const;

    /// The mediation debugger: a screen listing the units and their state (text lines here).
    void ShowMediationDebugger() { debuggerShown_ = true; }
    [[nodiscard]] bool IsDebuggerShown() const { return debuggerShown_; }
    [[nodiscard]] std::vector<std::string> DebuggerLines() const;

    // The ad card on screen.
    void SetCardView(AdCardView* view) { cardView_ = view; }
    [[nodiscard]] const std::optional<ShowingAd>& Showing() const { return showing_; }
    /// The card's close control: hides the advertisement; before the end of its countdown a
    /// rewarded one pays nothing.
    void CloseShowingAd();
    /// A tap on the card's body.
    void ClickShowingAd();

    /// Load requests made so far for a format after initialisation, those ignored (the unit was
    /// loading or ready) included.
    [[nodiscard]] int LoadRequests(AdFormat format) const;

    void OnInputPhase(Runtime& runtime) override;

private:
    enum class UnitStatus { Idle, Loading, Ready };
    struct Unit {
        AdFormat format = AdFormat::Rewarded;
        std::string id;
        UnitStatus status = UnitStatus::Idle;
        double answerAt = 0.0;  // s of the layer's clock, while loading
        // Banner only.
        bool isCreated = false;
        bool isShowing = false;
        glm::vec4 background{0.0f};
        std::vector<std::pair<std::string, std::string>> extras;
    };

    Unit& UnitFor(AdFormat format, const std::string& unitId);
    [[nodiscard]] const Unit* FindUnit(AdFormat format, const std::string& unitId) const;
    [[nodiscard]] bool IsReady(AdFormat format, const std::string& unitId) const;
    void Load(AdFormat format, const std::string& unitId);
    void Show(AdFormat format, const std::string& unitId);
    [[nodiscard]] const FullScreenCallbacks& CallbacksOf(AdFormat format) const;
    bool Chance(float rate);  // true with probability `rate`
    void AnswerDueLoads();
    void AnswerLoad(Unit& unit);
    void RunCountdown(float seconds);
    void EndShowing(bool hasRunToTheEnd);
    void Queue(std::function<void()> call) { queue_.push_back(std::move(call)); }
    void DeliverQueued();

    AdNetworkDesc desc_;
    Random random_;
    bool fillEnabled_ = true;
    int rewardCount_ = 1;
    bool isRewardLate_ = false;
    std::string sdkKey_;
    template <typename Callbacks>
    struct Subscription {
        const void* owner = nullptr;
        Callbacks callbacks;
    };
    std::vector<Subscription<std::function<void()>>> initializedSubscribers_;
    bool initRequested_ = false;
    bool initialized_ = false;
    Subscription<FullScreenCallbacks> rewarded_;
    Subscription<FullScreenCallbacks> interstitial_;
    Subscription<BannerCallbacks> banner_;
    std::vector<Unit> units_;
    std::optional<ShowingAd> showing_;
    AdCardView* cardView_ = nullptr;
    std::vector<std::function<void()>> queue_;
    double now_ = 0.0;
    int loadRequests_[3] = {0, 0, 0};
    bool debuggerShown_ = false;
};

/// A seed for the layer's generator drawn from the run's seed, so `--seed` repeats the ads too
/// without the layer taking draws from the game's own generator.
[[nodiscard]] std::uint64_t AdStreamSeed(std::uint64_t runSeed);

}  // namespace ember::mediation
