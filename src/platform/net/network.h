#pragma once
// The network as the game may see it: whether the platform reports a reachable network right now,
// and HTTP requests that are prepared but never sent (the game only needs their error field).
//
// Reachability comes from the operating system (a non-loopback interface that is up) unless it is
// forced: `--offline`, a scenario's `network on|off` and test worlds force it. Nothing here opens
// a socket or causes any traffic.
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

class Network {
public:
    /// The address a connectivity probe prepares its request for (a setting).
    std::string probeUrl;

    /// The platform's report at this moment: any reachable network counts.
    [[nodiscard]] bool IsReachable() const;
    /// Forces the report (true: reachable, false: unreachable); nullopt gives it back to the OS.
    void ForceReachable(std::optional<bool> isReachable) { forced_ = isReachable; }
    [[nodiscard]] std::optional<bool> Forced() const { return forced_; }

    [[nodiscard]] HttpRequest PrepareGet(std::string_view url) const { return {"GET", std::string(url)}; }

private:
    std::optional<bool> forced_;
};

}  // namespace ember::net
