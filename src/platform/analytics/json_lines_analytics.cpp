/*
 * Turns each reported event into JSON text at once, so its timestamp is the moment of the report,
 * and buffers that text beside a structured copy. SendBuffer appends the text to the file and
 * moves the copies to the sent list, so lines_ and pending_ fill and empty together.
 */
#include "platform/analytics/json_lines_analytics.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/log/log.h"

namespace ember::analytics {
namespace {

// Keeps the keys in the order they were added: the back end reads them in that order.
nlohmann::ordered_json ParametersObject(const EventParameters& parameters) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const EventParameter& parameter : parameters) {
        // The visit keeps the value's own type, so a flag becomes true, not 1. A repeated key
        // overwrites the earlier value in its first position.
        std::visit([&](const auto& value) { object[parameter.key] = value; }, parameter.value);
    }
    return object;
}

}  // namespace

std::string UtcTimestamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The remainder is the part within the second: 1500 ms gives 500.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                       utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
}

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file, Clock now)
    : file_(std::move(file)), now_(std::move(now)) {}

JsonLinesAnalytics::~JsonLinesAnalytics() { SendBuffer(); }

void JsonLinesAnalytics::ReportEvent(std::string_view name, const EventParameters& parameters) {
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["time"] = now_();
    line["event"] = name;
    line["parameters"] = ParametersObject(parameters);
    // Replacement keeps a line JSON even if a parameter carries bytes that are not UTF-8.
    lines_.push_back(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    pending_.push_back({std::string(name), parameters});
}

void JsonLinesAnalytics::SendBuffer() {
    // An idle send returns before the file is opened, so it creates no empty file.
    if (lines_.empty()) return;
    if (!file_.empty()) WriteLines();
    lines_.clear();
    // Events count as sent even without a file or after a failed write.
    sent_.insert(sent_.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

void JsonLinesAnalytics::WriteLines() {
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    for (const std::string& line : lines_) out << line << '\n';
    // Flushing first lets a failure to write the stream's buffered bytes show in good().
    out.flush();
    const bool isWritten = out.good();
    if (!isWritten && !isFailing_) {
        log::Linef("Analytics events could not be written to {}: {}", file_.string(), std::strerror(errno));
    }
    // A success rearms the message: fail, fail, success, fail logs twice.
    isFailing_ = !isWritten;
}

}  // namespace ember::analytics
