/*
 * Simulates an ad network inside the game: timers and seeded random draws, set by AdNetworkDesc,
 * decide how loads and shows turn out. Requests such as Load and Show only change a unit's state
 * or queue a callback; OnInputPhase, run once per frame, moves the time on and delivers the
 * answers. A full-screen unit goes from idle through loading to ready, and a show makes it idle
 * again, so each show needs a new load. One full-screen advertisement can show at a time, and
 * nothing loads before the initialisation has been requested and a frame has carried it out.
 */
#include "platform/ads/ad_mediation.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/runtime/runtime.h"

namespace ember::mediation {
namespace {

std::string_view FormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Banner: return "banner";
    }
    return "?";
}

}  // namespace

AdMediation::AdMediation(const AdNetworkDesc& desc) { Configure(desc); }

// Seeding again restarts the random draws, while units, loads under way and a showing
// advertisement stay as they are. A pending load keeps the answer time it was given, but its
// outcome is drawn with the new rates.
void AdMediation::Configure(const AdNetworkDesc& desc) {
    desc_ = desc;
    random_.Seed(desc.seed);
}

void AdMediation::SubscribeInitialized(const void* owner, std::function<void()> callback) {
    if (initialized_) {
        // Queued as a copy, because the original is moved into the list below. That list is walked
        // only once, in the frame of the initialisation, so the late subscriber is not called
        // twice.
        Queue(callback);  // a late subscriber still hears it, in the next frame
    }
    initializedSubscribers_.push_back({owner, std::move(callback)});
}

// Clearing the callbacks also silences full-screen events already queued: they refer to these
// members and test each function when they run, so they find it empty and do nothing.
void AdMediation::Unsubscribe(const void* owner) {
    std::erase_if(initializedSubscribers_, [owner](const auto& subscription) { return subscription.owner == owner; });
    if (rewarded_.owner == owner) rewarded_ = {};
    if (interstitial_.owner == owner) interstitial_ = {};
    if (banner_.owner == owner) banner_ = {};
}

// Only notes the request; the next input phase carries it out, so a caller can still subscribe
// after this call and be told with the others. Repeated calls change nothing.
void AdMediation::InitializeSdk() { initRequested_ = true; }

// Finds the unit or adds an idle one, so the first mention of an id registers it. The const
// queries use FindUnit instead, which adds nothing.
AdMediation::Unit& AdMediation::UnitFor(AdFormat format, const std::string& unitId) {
    for (Unit& unit : units_) {
        if (unit.format == format && unit.id == unitId) return unit;
    }
    Unit& unit = units_.emplace_back();
    unit.format = format;
    unit.id = unitId;
    return unit;
}

const AdMediation::Unit* AdMediation::FindUnit(AdFormat format, const std::string& unitId) const {
    for (const Unit& unit : units_) {
        if (unit.format == format && unit.id == unitId) return &unit;
    }
    return nullptr;
}

bool AdMediation::IsReady(AdFormat format, const std::string& unitId) const {
    const Unit* unit = FindUnit(format, unitId);
    return unit != nullptr && unit->status == UnitStatus::Ready;
}

// Before the initialisation a request is dropped and not counted. Afterwards each one is counted,
// but only an idle unit starts loading: asking again while it loads or is ready neither restarts
// the wait nor replaces the advertisement.
void AdMediation::Load(AdFormat format, const std::string& unitId) {
    if (!initialized_) return;
    ++loadRequests_[static_cast<int>(format)];
    Unit& unit = UnitFor(format, unitId);
    if (unit.status != UnitStatus::Idle) return;
    unit.status = UnitStatus::Loading;
    // With now_ at 10 and a delay of 0.5 the answer comes in the first frame whose time reaches
    // 10.5.
    unit.answerAt = now_ + desc_.loadDelaySeconds;
}

const FullScreenCallbacks& AdMediation::CallbacksOf(AdFormat format) const {
    return format == AdFormat::Rewarded ? rewarded_.callbacks : interstitial_.callbacks;
}

void AdMediation::Show(AdFormat format, const std::string& unitId) {
    const FullScreenCallbacks& callbacks = CallbacksOf(format);
    auto failDisplay = [this, &callbacks, &unitId](AdError error) {
        // The id is copied, since the caller's string may be gone by the time the queue is
        // delivered. The callbacks are a member of this object and can be held by reference.
        Queue([&callbacks, unitId, error] {
            if (callbacks.onDisplayFailed) callbacks.onDisplayFailed(unitId, error);
        });
    };
    Unit* unit = initialized_ ? &UnitFor(format, unitId) : nullptr;
    // A refusal here leaves the unit as it was, so an advertisement that was ready while another
    // one showed can still be shown later.
    if (unit == nullptr || unit->status != UnitStatus::Ready || showing_) {
        failDisplay({kErrorNotReady, "no advertisement is ready to show"});
        return;
    }
    unit->status = UnitStatus::Idle;  // a show uses the loaded advertisement up, shown or not
    if (Chance(desc_.displayFailureRate)) {
        failDisplay({kErrorDisplay, "the advertisement could not be displayed"});
        return;
    }
    showing_ = ShowingAd{.format = format, .unitId = unitId, .totalSeconds = desc_.showSeconds,
                         .remainingSeconds = desc_.showSeconds};
    if (cardView_ != nullptr) cardView_->ShowCard(*showing_);
    Queue([&callbacks, unitId] {
        if (callbacks.onDisplayed) callbacks.onDisplayed(unitId);
        if (callbacks.onRevenuePaid) callbacks.onRevenuePaid(unitId);
    });
}

bool AdMediation::Chance(float rate) {
    const float draw = random_.Value();  // drawn even at 0 or 1, so the stream never shifts
    // A rate of 1 or more succeeds whatever the draw; below that, a rate of 0.25 succeeds for a
    // draw of 0.2 and not for 0.3.
    return rate >= 1.0f || draw < rate;
}

// Closing early leaves time on the countdown, so a rewarded advertisement then pays nothing.
// Without a showing advertisement the call does nothing.
void AdMediation::CloseShowingAd() {
    if (showing_) EndShowing(showing_->remainingSeconds <= 0.0f);
}

void AdMediation::ClickShowingAd() {
    if (!showing_) return;
    const FullScreenCallbacks& callbacks = CallbacksOf(showing_->format);
    Queue([&callbacks, unitId = showing_->unitId] {
        if (callbacks.onClicked) callbacks.onClicked(unitId);
    });
}

// Needs a showing advertisement; both callers check that first. The reward goes out once per
// rewardCount_, and only for a rewarded advertisement that ran to its end.
void AdMediation::EndShowing(bool hasRunToTheEnd) {
    const FullScreenCallbacks& callbacks = CallbacksOf(showing_->format);
    const bool pays = hasRunToTheEnd && showing_->format == AdFormat::Rewarded;
    const auto reward = [&callbacks, unitId = showing_->unitId, count = pays ? rewardCount_ : 0] {
        for (int i = 0; i < count && callbacks.onRewardReceived; ++i) callbacks.onRewardReceived(unitId);
    };
    const bool isLate = isRewardLate_;
    // Normally the reward comes before onHidden, in the same delivery. With isRewardLate_ set,
    // onHidden comes first and the reward one frame later, so a listener must not take a hidden
    // advertisement without a reward as final.
    Queue([this, &callbacks, unitId = showing_->unitId, reward, isLate] {
        if (!isLate) reward();
        if (callbacks.onHidden) callbacks.onHidden(unitId);
        if (isLate) Queue(reward);  // queued while delivering: the next frame
    });
    // Cleared now, while the callbacks wait in the queue, so onHidden may already show the next
    // advertisement. The lambdas above took copies of the id for this reason.
    showing_.reset();
    if (cardView_ != nullptr) cardView_->HideCard();
}

void AdMediation::CreateBanner(const std::string& unitId, BannerPosition /*position*/) {
    Unit& unit = UnitFor(AdFormat::Banner, unitId);
    unit.isCreated = true;
}

void AdMediation::SetBannerBackgroundColor(const std::string& unitId, glm::vec4 color) {
    UnitFor(AdFormat::Banner, unitId).background = color;
}

void AdMediation::SetBannerExtraParameter(const std::string& unitId, const std::string& key, const std::string& value) {
    UnitFor(AdFormat::Banner, unitId).extras.emplace_back(key, value);
}

void AdMediation::SetMRecExtraParameter(const std::string& unitId, const std::string& key, const std::string& value) {
    // Kept with the banner unit of the same id under a prefix, so a key "a" set here is read back
    // as "mrec.a" and does not clash with the banner's own "a".
    UnitFor(AdFormat::Banner, unitId).extras.emplace_back("mrec." + key, value);
}

std::optional<std::string> AdMediation::BannerExtraParameter(const std::string& unitId, const std::string& key) const {
    const Unit* unit = FindUnit(AdFormat::Banner, unitId);
    if (unit == nullptr) return std::nullopt;
    // Setting a key again appends a second entry, so the search runs backwards and the latest
    // value wins.
    for (auto it = unit->extras.rbegin(); it != unit->extras.rend(); ++it) {
        if (it->first == key) return it->second;
    }
    return std::nullopt;
}

void AdMediation::ShowBanner(const std::string& unitId) {
    Unit& unit = UnitFor(AdFormat::Banner, unitId);
    // A banner has to be created first; showing one that was not leaves it hidden. Whether it has
    // loaded plays no part here.
    if (unit.isCreated) unit.isShowing = true;
}

void AdMediation::HideBanner(const std::string& unitId) { UnitFor(AdFormat::Banner, unitId).isShowing = false; }

bool AdMediation::IsBannerShowing(const std::string& unitId) const {
    const Unit* unit = FindUnit(AdFormat::Banner, unitId);
    return unit != nullptr && unit->isShowing;
}

std::vector<std::string> AdMediation::DebuggerLines() const {
    std::vector<std::string> lines;
    lines.push_back(fmt::format("initialised: {}, fill: {}", initialized_, fillEnabled_ ? "on" : "off"));
    for (const Unit& unit : units_) {
        // Looked up by the number of the status, so the names must stay in the order of
        // UnitStatus.
        static constexpr const char* kStatus[] = {"idle", "loading", "ready"};
        lines.push_back(fmt::format("{} {}: {}{}", FormatName(unit.format), unit.id,
                                    kStatus[static_cast<int>(unit.status)], unit.isShowing ? ", showing" : ""));
    }
    return lines;
}

int AdMediation::LoadRequests(AdFormat format) const { return loadRequests_[static_cast<int>(format)]; }

void AdMediation::AnswerLoad(Unit& unit) {
    // Two draws every time, so one setting's value never shifts the other's outcomes.
    const bool fails = Chance(desc_.loadFailureRate);
    // The draw stands before the switch: with && the other way round, turning the fill off would
    // skip it and shift all later draws.
    const bool fills = Chance(desc_.fillRate) && fillEnabled_;
    const std::string unitId = unit.id;
    if (!fails && fills) {
        unit.status = UnitStatus::Ready;
        if (unit.format == AdFormat::Banner) {
            if (banner_.callbacks.onLoaded) banner_.callbacks.onLoaded(unitId);
            return;
        }
        const FullScreenCallbacks& callbacks = CallbacksOf(unit.format);
        if (callbacks.onLoaded) callbacks.onLoaded(unitId);
        return;
    }
    unit.status = UnitStatus::Idle;
    // A failed load is reported as a network error even when there was no fill either.
    const AdError error = fails ? AdError{kErrorNetwork, "the ad network could not be reached"}
                                : AdError{kErrorNoFill, "no advertisement to fill the request"};
    const FullScreenCallbacks& callbacks = CallbacksOf(unit.format);
    if (callbacks.onLoadFailed) callbacks.onLoadFailed(unitId, error);
}

void AdMediation::AnswerDueLoads() {
    // By index: an answer's callback may ask for another unit, which can grow the list.
    for (std::size_t i = 0; i < units_.size(); ++i) {
        if (units_[i].status == UnitStatus::Loading && units_[i].answerAt <= now_) AnswerLoad(units_[i]);
    }
}

void AdMediation::RunCountdown(float seconds) {
    if (!showing_) return;
    // Stops at 0, so a long frame cannot leave a negative rest: 0.01 seconds left minus a frame of
    // 0.02 gives 0 and ends the showing as watched to the end.
    showing_->remainingSeconds = std::max(0.0f, showing_->remainingSeconds - seconds);
    if (showing_->remainingSeconds <= 0.0f) {
        EndShowing(true);
    } else if (cardView_ != nullptr) {
        cardView_->UpdateCard(*showing_);
    }
}

void AdMediation::DeliverQueued() {
    // Calls queued while delivering (a show from a callback) wait for the next frame.
    std::vector<std::function<void()>> due;
    due.swap(queue_);
    for (const auto& call : due) call();
}

void AdMediation::OnInputPhase(Runtime& runtime) {
    const float seconds = runtime.GetClock().UnscaledDeltaTime();
    now_ += seconds;
    DeliverQueued();
    if (initRequested_ && !initialized_) {
        // Set before the subscribers are called, so a Load they make is accepted and a
        // subscription they add is queued for the next frame.
        initialized_ = true;
        const auto subscribers = initializedSubscribers_;  // a subscriber may subscribe another
        for (const auto& subscription : subscribers) subscription.callbacks();
    }
    // After the initialisation, so a load requested there with no delay is answered in this same
    // frame.
    AnswerDueLoads();
    RunCountdown(seconds);
}

std::uint64_t AdStreamSeed(std::uint64_t runSeed) {
    // The sum is unsigned, so a large run seed wraps round instead of overflowing.
    return MixSeed(runSeed + 0x9E3779B97F4A7C15ull);
}

}  // namespace ember::mediation
