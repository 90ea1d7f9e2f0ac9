// SPDX-License-Identifier: GPL-3.0-or-later
#include "InterfaceAddresses.h"

#include "BroadcastRoutes.h"
#include "Ipv4.h"

#include <QFile>
#include <algorithm>
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <optional>
#include <utility>

namespace {

// Calls `visit(entry, address)` for each IPv4 address of an interface that is up.
template <typename Visit> void forEachInterfaceAddress(Visit visit)
{
    ifaddrs *interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0)
        return;
    for (const ifaddrs *entry = interfaces; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET ||
            !(entry->ifa_flags & IFF_UP))
            continue;
        const auto *address = reinterpret_cast<const sockaddr_in *>(entry->ifa_addr);
        if (!visit(*entry, ntohl(address->sin_addr.s_addr)))
            break;
    }
    ::freeifaddrs(interfaces);
}

// The gateways that the kernel lists for its main table's IPv4 routes (a file of procfs, which it
// writes at once when read). Each line after the header is "Iface Destination Gateway Flags ...",
// the addresses in hexadecimal as the kernel holds them, in network order.
std::vector<std::uint32_t> routeGateways()
{
    std::vector<std::uint32_t> gateways;
    QFile routes(QStringLiteral("/proc/net/route"));
    if (!routes.open(QIODevice::ReadOnly))
        return gateways;
    routes.readLine(); // the header
    for (QByteArray line = routes.readLine(); !line.isEmpty(); line = routes.readLine()) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        bool parsed = false;
        const std::uint32_t gateway = fields.size() > 2 ? fields[2].toUInt(&parsed, 16) : 0;
        if (parsed && gateway != 0)
            gateways.push_back(ntohl(gateway));
    }
    std::sort(gateways.begin(), gateways.end());
    gateways.erase(std::unique(gateways.begin(), gateways.end()), gateways.end());
    return gateways;
}

} // namespace

QString firstInterfaceAddress()
{
    QString found;
    forEachInterfaceAddress([&found](const ifaddrs &entry, std::uint32_t address) {
        if (entry.ifa_flags & IFF_LOOPBACK)
            return true;
        found = dottedAddress(address);
        return false;
    });
    return found;
}

InterfaceAddresses interfaceAddresses()
{
    InterfaceAddresses addresses;
    forEachInterfaceAddress([&addresses](const ifaddrs &entry, std::uint32_t address) {
        addresses.own.push_back(address);
        if (entry.ifa_netmask) {
            const auto *mask = reinterpret_cast<const sockaddr_in *>(entry.ifa_netmask);
            const std::uint32_t bits = ntohl(mask->sin_addr.s_addr);
            addresses.networks.emplace_back(address & bits, bits);
        }
        if ((entry.ifa_flags & IFF_BROADCAST) && entry.ifa_broadaddr) {
            const auto *broadcast = reinterpret_cast<const sockaddr_in *>(entry.ifa_broadaddr);
            addresses.broadcast.push_back(ntohl(broadcast->sin_addr.s_addr));
        }
        return true;
    });
    // The kernel's own broadcast routes are what it sends to every host: they hold the directed
    // broadcast address of an address given without a broadcast attribute too, for which the
    // interface reports the address itself as its broadcast address. The interfaces' word is
    // taken only where the routes cannot be read.
    if (std::optional<std::vector<std::uint32_t>> routed =
            kernelBroadcastRoutes(Deadline::in(BroadcastRoutesBound)))
        addresses.broadcast = std::move(*routed);
    std::sort(addresses.broadcast.begin(), addresses.broadcast.end());
    addresses.broadcast.erase(std::unique(addresses.broadcast.begin(), addresses.broadcast.end()),
                              addresses.broadcast.end());
    addresses.gateways = routeGateways();
    return addresses;
}

bool InterfaceAddresses::onLink(std::uint32_t address) const
{
    return std::any_of(networks.begin(), networks.end(), [address](const auto &network) {
        return (address & network.second) == network.first;
    });
}

std::vector<BroadcastInterface> broadcastInterfaces()
{
    std::vector<BroadcastInterface> found;
    forEachInterfaceAddress([&found](const ifaddrs &entry, std::uint32_t address) {
        if ((entry.ifa_flags & IFF_LOOPBACK) || !(entry.ifa_flags & IFF_BROADCAST) ||
            !entry.ifa_name)
            return true;
        const unsigned index = ::if_nametoindex(entry.ifa_name);
        const std::uint32_t netmask =
            entry.ifa_netmask && entry.ifa_netmask->sa_family == AF_INET
                ? ntohl(reinterpret_cast<const sockaddr_in *>(entry.ifa_netmask)->sin_addr.s_addr)
                : 0xffffffffu;
        const BroadcastInterface interface {
            index, address, address &netmask, netmask
        };
        if (index != 0 && std::none_of(found.begin(), found.end(), [&](const auto &known) {
                return known.index == index ||
                       (known.network == interface.network && known.netmask == interface.netmask);
            }))
            found.push_back(interface);
        return true;
    });
    return found;
}
