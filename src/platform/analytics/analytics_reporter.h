#pragma once
// The analytics reporter as the game sees it: named events with an ordered list of parameters, and
// a request to send what is buffered. The program's reporter writes events to the data folder
// (JsonLinesAnalytics); RecordingAnalytics keeps them in memory for tests.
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

struct RecordedEvent {
    std::string name;
    EventParameters parameters;
    bool operator==(const RecordedEvent&) const = default;
};

class AnalyticsReporter {
public:
    virtual ~AnalyticsReporter() = default;
    virtual void ReportEvent(std::string_view name, const EventParameters& parameters) = 0;
    /// Sends the buffered events now instead of at the reporter's own pace.
    virtual void SendBuffer() = 0;
    /// Every event that has left the buffer so far, oldest first (for scenario reports).
    [[nodiscard]] virtual const std::vector<RecordedEvent>& SentEvents() const = 0;
};

/// Keeps every event in memory, in order, and counts the send requests.
class RecordingAnalytics final : public AnalyticsReporter {
public:
    void ReportEvent(std::string_view name, const EventParameters& parameters) override {
        events_.push_back({std::string(name), parameters});
    }
    void SendBuffer() override {
        ++sendCount_;
        sent_ = events_;
    }
    [[nodiscard]] const std::vector<RecordedEvent>& SentEvents() const override { return sent_; }

    [[nodiscard]] const std::vector<RecordedEvent>& Events() const { return events_; }
    [[nodiscard]] int SendCount() const { return sendCount_; }

private:
    std::vector<RecordedEvent> events_;
    std::vector<RecordedEvent> sent_;
    int sendCount_ = 0;
};

}  // namespace ember::analytics
