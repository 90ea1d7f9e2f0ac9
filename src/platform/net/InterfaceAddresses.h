// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

// What the kernel says of this machine's network interfaces that are up, read afresh at each call.

// The first IPv4 address of an interface that is up and is not loopback; "" when there is none.
QString firstInterfaceAddress();

// This machine's IPv4 addresses, loopback included, and its broadcast addresses, sorted, each
// once: those the kernel routes as broadcasts (BroadcastRoutes.h), or where they cannot be read,
// those its interfaces report.
struct InterfaceAddresses {
    std::vector<std::uint32_t> own;
    std::vector<std::uint32_t> broadcast;
    // The networks the interfaces are on, as address and mask: reached without a router.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> networks = {};
    // The routers of the main routing table's routes: the only neighbours that take datagrams
    // on beyond these networks.
    std::vector<std::uint32_t> gateways = {};

    bool onLink(std::uint32_t address) const;
};
InterfaceAddresses interfaceAddresses();

// An interface that is up, is not loopback and has a broadcast address: where a broadcast to
// 255.255.255.255 leaves for one network, from `address`.
struct BroadcastInterface {
    unsigned index = 0; // the kernel's interface index
    std::uint32_t address = 0;
    std::uint32_t network = 0; // that address's network: the address under its netmask
    std::uint32_t netmask = 0;

    friend bool operator==(const BroadcastInterface &, const BroadcastInterface &) = default;
};
// One such interface for each network, in the kernel's order, with its first IPv4 address there:
// a second interface on a network already reached (a wired and a wireless card in one office)
// would deliver the broadcast twice to everyone there.
std::vector<BroadcastInterface> broadcastInterfaces();
