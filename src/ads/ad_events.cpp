/*
 * Sends advertisement events to the analytics reporter and turns a count of failed loads into a
 * waiting time; neither function keeps state between calls.
 */
#include "ads/ad_events.h"

#include <algorithm>

#include "platform/analytics/analytics_reporter.h"
#include "platform/runtime/runtime.h"

namespace ember::ads {

void ReportAdEvent(Runtime& runtime, const AdEvent& event) {
    analytics::AnalyticsReporter* reporter = runtime.GetServices().analytics;
    if (reporter == nullptr) return;
    reporter->ReportEvent(event.name, {{"ad_type", event.adType},
                                       {"placement", event.placement},
                                       {"result", event.result},
                                       {"connection", event.connection}});
    reporter->SendBuffer();
}

float LoadRetryDelaySeconds(int retryAttempt) {
    // The clamp bounds the shift: attempt 3 gives 1 << 3 = 8 s, while attempt 9 is held at 6 and
    // gives 64 s.
    const int exponent = std::clamp(retryAttempt, 0, kMaxRetryExponent);
    return static_cast<float>(1 << exponent);
}

}  // namespace ember::ads
