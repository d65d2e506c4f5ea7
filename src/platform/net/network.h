#pragma once
// The network as the game may see it: whether the platform reports a reachable network right now,
// and HTTP requests that are prepared but never sent (the game only needs their error field).
//
// Reachability comes from the operating system (a non-loopback interface that is up) unless it is
// forced: `--offline`, a scenario's `network on|off` and test worlds force it. Nothing here opens
// a socket or causes any traffic. Main thread only.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ember::net {

/// An HTTP request object. It is only ever prepared: an unsent request reports no error.
struct HttpRequest {
    std::string method;
    std::string url;
    [[nodiscard]] bool IsSent() const { return false; }
    [[nodiscard]] std::string Error() const { return {}; }  // empty: no error
};

/// True when the operating system has a network interface other than loopback that is up.
[[nodiscard]] bool SystemHasNetworkInterfaceUp();

/// How long the operating system's answer stands. Listing the interfaces costs tens of
/// microseconds of kernel work, and the game asks every frame while a rewarded ad's button is
/// up; an interface that goes down is still noticed within this time.
inline constexpr std::chrono::milliseconds kReachabilityRefresh{500};

class Network {
public:
    using SystemReport = std::function<bool()>;
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    /// The operating system's report and the clock it is refreshed by; tests hand in their own.
    explicit Network(SystemReport systemReport = SystemHasNetworkInterfaceUp, Clock clock = std::chrono::steady_clock::now)
        : systemReport_(std::move(systemReport)), clock_(std::move(clock)) {}

    /// The address a connectivity probe prepares its request for (a setting).
    std::string probeUrl;

    /// The platform's report (any reachable network counts), at most kReachabilityRefresh old.
    [[nodiscard]] bool IsReachable() const;
    /// Forces the report (true: reachable, false: unreachable); nullopt gives it back to the OS.
    void ForceReachable(std::optional<bool> isReachable) { forced_ = isReachable; }
    [[nodiscard]] std::optional<bool> Forced() const { return forced_; }

    [[nodiscard]] HttpRequest PrepareGet(std::string_view url) const { return {"GET", std::string(url)}; }

private:
    SystemReport systemReport_;
    Clock clock_;
    std::optional<bool> forced_;
    mutable std::optional<bool> systemAnswer_;               // the last report, while it stands
    mutable std::chrono::steady_clock::time_point askedAt_;  // when it was made
};

}  // namespace ember::net
