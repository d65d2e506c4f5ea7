#pragma once
// The analytics reporter as the game sees it: named events with an ordered list of parameters, and
// a request to send what is buffered. The reporter that writes events to the data folder is a
// service of its own; until the program lends one, RecordingAnalytics keeps events in memory.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ember::analytics {

/// A parameter value: a 32-bit integer, a string or a flag, as the back end takes them.
using EventValue = std::variant<std::int32_t, std::string, bool>;

struct EventParameter {
    std::string key;
    EventValue value;
    bool operator==(const EventParameter&) const = default;
};

/// Parameters in the order they were added; the back end keeps that order.
using EventParameters = std::vector<EventParameter>;

class AnalyticsReporter {
public:
    virtual ~AnalyticsReporter() = default;
    virtual void ReportEvent(std::string_view name, const EventParameters& parameters) = 0;
    /// Sends the buffered events now instead of at the reporter's own pace.
    virtual void SendBuffer() = 0;
};

struct RecordedEvent {
    std::string name;
    EventParameters parameters;
    bool operator==(const RecordedEvent&) const = default;
};

/// Keeps every event in memory, in order, and counts the send requests.
class RecordingAnalytics final : public AnalyticsReporter {
public:
    void ReportEvent(std::string_view name, const EventParameters& parameters) override {
        events_.push_back({std::string(name), parameters});
    }
    void SendBuffer() override { ++sendCount_; }

    [[nodiscard]] const std::vector<RecordedEvent>& Events() const { return events_; }
    [[nodiscard]] int SendCount() const { return sendCount_; }

private:
    std::vector<RecordedEvent> events_;
    int sendCount_ = 0;
};

}  // namespace ember::analytics
