// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <linux/filter.h>
#include <vector>

// Which of the listener's receiving sockets takes a datagram, chosen by its source address alone,
// so that all of one computer's datagrams meet one thread and the bounds kept there. The kernel
// chooses by steeringProgram, for the port's SO_REUSEPORT group; the receiving threads by
// receiverOf, to keep only their own of what reaches every socket of the group (a broadcast).
unsigned receiverOf(std::uint32_t sourceAddress, unsigned receivers);

// The same choice as a classic BPF program for SO_ATTACH_REUSEPORT_CBPF: it returns the index of
// the socket in the group, in the order the sockets were bound.
std::vector<sock_filter> steeringProgram(unsigned receivers);
