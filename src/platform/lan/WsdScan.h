// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "WsDiscovery.h"
#include "platform/Deadline.h"
#include "platform/net/Ipv4.h"

#include <chrono>
#include <cstdint>
#include <vector>

// One WS-Discovery scan for computers, on plain sockets, on the calling thread: a Probe for
// devices sent on each interface (and sent again, as SOAP-over-UDP repeats), a Resolve for each
// device whose match gave no transport address, and a Get of each device's metadata over HTTP,
// several at once. It ends when the network has gone quiet and every question has been answered
// or given up, and by the deadline in any case.
//
// What it keeps, whatever the network sends: it parses only answers to its own questions (by
// RelatesTo, and for a Resolve by the endpoint it named), each message once (by MessageID);
// it takes at most MaxDevices devices and asks each over HTTP only at the address that answered;
// every question has a bound of its own.
struct WsdScanSettings {
    // Where the Probe and the Resolves go; a test may name a unicast address.
    Ipv4Endpoint destination{0xeffffffa, 3702}; // 239.255.255.250:3702
    // The addresses of the interfaces to send on; empty: every IPv4 interface that is up, takes
    // multicast and is not loopback.
    std::vector<std::uint32_t> interfaces;
    // Whether an answer may come from 127.0.0.0/8 (a test's peer on the loopback interface).
    bool loopbackPeers = false;
};

struct WsdComputer {
    wsd::Computer computer;
    std::uint32_t address = 0; // the IPv4 address it answered from, host byte order
    QString endpoint;
};

namespace wsdscan {
inline constexpr std::chrono::milliseconds ProbeTimes[] = {
    std::chrono::milliseconds(0), std::chrono::milliseconds(100), std::chrono::milliseconds(300)};
// Devices may wait half a second before they answer a multicast Probe.
inline constexpr std::chrono::milliseconds ListenAtLeast{600};
// After the last new device, how long the network must stay quiet.
inline constexpr std::chrono::milliseconds QuietTime{200};
inline constexpr std::chrono::milliseconds ResolveRepeat{150};
inline constexpr std::chrono::milliseconds ResolveWait{400};
inline constexpr int MaxResolvesInFlight = 16;
// One Get: connecting, sending and the whole answer.
inline constexpr std::chrono::milliseconds GetWait{1500};
inline constexpr int MaxDevices = 1024;
inline constexpr int MaxConnections = 32;
} // namespace wsdscan

// The computers found by `deadline`, in the order their devices first answered.
std::vector<WsdComputer> scanForComputers(Deadline deadline, const WsdScanSettings &settings = {});
