#include "platform/net/network.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace ember::net {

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

bool Network::IsReachable() const { return forced_ ? *forced_ : SystemHasNetworkInterfaceUp(); }

}  // namespace ember::net
