#include "platform/net/network.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <ifaddrs.h>
#include <net/if.h>
#endif

namespace ember::net {

#ifdef __EMSCRIPTEN__
// A page has no interfaces to list; the browser's own online flag is its reachability.
bool SystemHasNetworkInterfaceUp() { return emscripten_run_script_int("navigator.onLine ? 1 : 0") == 1; }
#else
bool SystemHasNetworkInterfaceUp() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return false;  // cannot tell: read as no network
    bool isUp = false;
    for (const ifaddrs* entry = interfaces; entry != nullptr && !isUp; entry = entry->ifa_next) {
        const unsigned flags = entry->ifa_flags;
        isUp = (flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0 && (flags & IFF_LOOPBACK) == 0;
    }
    freeifaddrs(interfaces);
    return isUp;
}
#endif

bool Network::IsReachable() const {
    if (forced_) return *forced_;
    const auto now = clock_();
    if (!systemAnswer_ || now - askedAt_ >= kReachabilityRefresh) {
        systemAnswer_ = systemReport_();
        askedAt_ = now;
    }
    return *systemAnswer_;
}

}  // namespace ember::net
