#pragma once
// The connectivity question every advertisement feature asks first, and its probe.
//
//     const bool haveInternet = ads::HaveInternet(*this);  // inside any behaviour
//
// The answer is the platform's reachability at the moment of asking. When the platform reports
// no network, the question also starts the probe on the asker, which answers one frame later; the
// question has been answered (false) by then, so the probe changes no decision and no report.
#include <functional>

#include "platform/runtime/component.h"
#include "platform/runtime/routine.h"

namespace ember::net { class Network; }

namespace ember::ads {

/// The probe: prepares a GET request for the network's probe address (never sent, so no traffic),
/// waits one frame and calls `callback` with true when the request reports no error, which an
/// unsent request never does. Stopped with its host, it never calls back.
Routine checkInternetConnection(const net::Network& network, std::function<void(bool connected)> callback);

/// Asks the connectivity question on behalf of `asker`, which hosts the probe if one starts.
[[nodiscard]] bool HaveInternet(Behaviour& asker);

}  // namespace ember::ads
