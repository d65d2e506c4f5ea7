/*
 * Turns moments in an advertisement's life into analytics events: the three specific reporters
 * each fill an AdEvent and pass it to ReportAdEvent, which sends it through the runtime's
 * analytics service, while LoadRetryDelaySeconds separately spaces out repeated loads.
 */
#include "ads/ad_events.h"

#include <algorithm>

#include "platform/analytics/analytics_reporter.h"
#include "platform/runtime/runtime.h"

namespace ember::ads {

void ReportAdEvent(Runtime& runtime, const AdEvent& event) {
    analytics::AnalyticsReporter* reporter = runtime.GetServices().analytics;
    // Without an analytics service the event is dropped silently, so callers need no check of
    // their own.
    if (reporter == nullptr) return;
    reporter->ReportEvent(event.name, {{"ad_type", event.adType},
                                       {"placement", event.placement},
                                       {"result", event.result},
                                       {"connection", event.connection}});
    reporter->SendBuffer();
}

void ReportShowRequest(Runtime& runtime, std::string_view adType, std::string_view placement, bool isShown,
                       bool connection) {
    // A request that could not be shown is reported too, told apart by its result alone.
    ReportAdEvent(runtime, {kAdsAvailableEvent, std::string(adType), std::string(placement),
                            std::string(isShown ? kResultSuccess : kResultNotAvailable), connection});
}

void ReportAdStarted(Runtime& runtime, std::string_view adType, std::string_view placement, std::string_view adResult,
                     bool connection) {
    ReportAdEvent(runtime, {kAdsStartedEvent, std::string(adType), std::string(placement), std::string(adResult),
                            connection});
}

void ReportAdWatched(Runtime& runtime, std::string_view adType, std::string_view placement, bool connection) {
    ReportAdEvent(runtime, {kAdsWatchEvent, std::string(adType), std::string(placement), std::string(kResultWatched),
                            connection});
}

float LoadRetryDelaySeconds(int retryAttempt) {
    // The lower bound keeps the shift defined for negative attempts; the upper one stops the
    // doubling. Attempts 0, 1 and 2 give 1, 2 and 4 s while under the cap.
    const int exponent = std::clamp(retryAttempt, 0, kMaxRetryExponent);
    return static_cast<float>(1 << exponent);
}

}  // namespace ember::ads
