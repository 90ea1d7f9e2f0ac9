// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Deadline.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The addresses that the kernel itself treats as broadcasts: the broadcast routes of its local
// routing table. It makes one for the directed broadcast address of every address it is given on
// an interface that can broadcast, whether or not the address was given a broadcast attribute
// (`ip addr add 10.0.0.1/24 dev eth0` has none, and then the interface reports no broadcast
// address, but 10.0.0.255 still reaches every host of the segment).

// How long the kernel is given to answer: it answers at once, this only bounds a wait that
// should never happen.
inline constexpr std::chrono::milliseconds BroadcastRoutesBound{100};

// Asks the kernel over rtnetlink. Sorted, each once; nothing when the kernel could not be asked
// or did not finish answering by the deadline.
std::optional<std::vector<std::uint32_t>> kernelBroadcastRoutes(Deadline deadline);

// What a dump of the routing tables says, as far as it has come: the destinations of the local
// table's IPv4 broadcast routes are added to `found`. Gives whether the dump ended here; an error,
// or a message cut short, ends it too and sets `failed`. Only messages with `sequence` count.
bool readBroadcastRoutes(std::span<const char> messages, std::uint32_t sequence,
                         std::vector<std::uint32_t> &found, bool &failed);
