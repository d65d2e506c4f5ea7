#pragma once
// The program's analytics reporter: every event becomes one line of JSON, appended to a file in the
// data folder when the buffer is sent (and when the reporter goes away). A line reads
//   {"time":"2026-12-25T03:40:40.123Z","event":"level_start","parameters":{"level_number":1,...}}
// with the moment the event was reported, in UTC, and the parameters in the order they were added.
//
// What it does not do: send anything over a network, retry, or rotate the file. A file that
// cannot be written costs the buffered events and one log line per run of failures; the game
// never waits for it or stops because of it. Main thread only.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/analytics/analytics_reporter.h"

namespace ember::analytics {

/// The present moment as "YYYY-MM-DDTHH:MM:SS.mmmZ" (UTC).
std::string UtcTimestamp();

class JsonLinesAnalytics final : public AnalyticsReporter {
public:
    using Clock = std::function<std::string()>;  // the timestamp text of "now"

    /// An empty `file` keeps the events in memory only (a data folder that cannot be written).
    explicit JsonLinesAnalytics(std::filesystem::path file, Clock now = UtcTimestamp);
    ~JsonLinesAnalytics() override;  // sends what is still buffered
    JsonLinesAnalytics(const JsonLinesAnalytics&) = delete;
    JsonLinesAnalytics& operator=(const JsonLinesAnalytics&) = delete;

    void ReportEvent(std::string_view name, const EventParameters& parameters) override;
    /// Appends the buffered lines to the file; the buffer is empty afterwards either way.
    void SendBuffer() override;
    [[nodiscard]] const std::vector<RecordedEvent>& SentEvents() const override { return sent_; }

    [[nodiscard]] const std::filesystem::path& File() const { return file_; }

private:
    void WriteLines();

    std::filesystem::path file_;
    Clock now_;
    std::vector<std::string> lines_;      // buffered, each without its newline
    std::vector<RecordedEvent> pending_;  // the buffered events, for SentEvents
    std::vector<RecordedEvent> sent_;
    bool isFailing_ = false;  // the last write failed and said so
};

}  // namespace ember::analytics
