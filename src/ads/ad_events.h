#pragma once
// The advertisement events both full-screen controllers report, and their shared load back-off.
//
// Every event carries four parameters in this order: "ad_type", "placement", "result" and
// "connection" (the connectivity answer taken while building it), and is sent at once.
#include <string>
#include <string_view>

namespace ember { class Runtime; }

namespace ember::ads {

inline constexpr std::string_view kAdsAvailableEvent = "video_ads_available";  // after every show request
inline constexpr std::string_view kAdsStartedEvent = "video_ads_started";      // right after a successful show
inline constexpr std::string_view kAdsWatchEvent = "video_ads_watch";          // when the advertisement closes

inline constexpr std::string_view kResultSuccess = "success";
inline constexpr std::string_view kResultNotAvailable = "not_available";
inline constexpr std::string_view kResultWatched = "watched";

struct AdEvent {
    std::string_view name;
    std::string adType;     // "rewarded" or "interstitials"
    std::string placement;  // as the show request gave it
    std::string result;
    bool connection = false;
};

/// Reports the event through the analytics reporter and flushes it; without a reporter, nothing.
void ReportAdEvent(Runtime& runtime, const AdEvent& event);

// The three reports of one full-screen show request, as both full-screen controllers make them.
/// After every show request: "success" when an advertisement was ready and shown.
void ReportShowRequest(Runtime& runtime, std::string_view adType, std::string_view placement, bool isShown,
                       bool connection);
/// Right after a successful show, with the last state the callbacks left.
void ReportAdStarted(Runtime& runtime, std::string_view adType, std::string_view placement, std::string_view adResult,
                     bool connection);
/// When the advertisement closes.
void ReportAdWatched(Runtime& runtime, std::string_view adType, std::string_view placement, bool connection);

inline constexpr int kMaxRetryExponent = 6;  // the delay stops growing at 2^6 = 64 s

/// Seconds before the next load after `retryAttempt` consecutive failures: 2, 4, 8, 16, 32, 64,
/// then 64 for every further failure.
[[nodiscard]] float LoadRetryDelaySeconds(int retryAttempt);

}  // namespace ember::ads
