/*
 * Answers from the platform's reachability and, when that says no, starts a one-frame probe on the
 * asking behaviour.
 */
#include "ads/internet_connection.h"

#include <memory>

#include "platform/net/network.h"
#include "platform/runtime/runtime.h"

namespace ember::ads {

// The callback is taken by value so that the coroutine still owns it after the wait.
Routine checkInternetConnection(const net::Network& network, std::function<void(bool connected)> callback) {
    const net::HttpRequest request = network.PrepareGet(network.probeUrl);
    co_await NextFrame{};
    callback(request.Error().empty());
}

bool HaveInternet(Behaviour& asker) {
    // Shared ownership keeps the flag alive for the probe's callback, which runs after this
    // function has returned.
    auto haveInternet = std::make_shared<bool>(false);  // this question's flag, shared with its probe
    const net::Network& network = asker.GetRuntime().GetServices().network;
    if (network.IsReachable()) {
        *haveInternet = true;
    } else if (asker.IsActiveAndEnabled()) {
        asker.StartRoutine(checkInternetConnection(network, [haveInternet](bool) { *haveInternet = true; }));
    }
    return *haveInternet;
}

}  // namespace ember::ads
