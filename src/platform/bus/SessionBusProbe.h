// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Deadline.h"

#include <chrono>
#include <string>

// Qt's first use of the D-Bus session bus (the accessibility bridge, as the first controls are
// made; the tray over D-Bus) waits on the main thread for the bus to answer, with no bound: a bus
// daemon that hangs, or a socket that accepts and never answers, would keep the window from ever
// appearing. A short question to the bus beforehand tells whether it answers at all.

enum class BusAnswer {
    Answers,     // the bus daemon answered
    NoAnswer,    // connected (or queued for good), nothing came back in time: using it would hang
    Unreachable, // nothing listens there: a client fails at once
    Untested,    // an address this probe does not speak (libdbus is left to it)
};

// Logs in to the bus at `address` (a D-Bus address list, as in DBUS_SESSION_BUS_ADDRESS) and
// says Hello, as every client does first, waiting until `deadline` for the answer; sd-bus on a
// connection of its own, so nothing of libdbus's is held meanwhile. Tries the addresses in
// order, as libdbus does, and asks the first one that takes the connection.
BusAnswer probeBus(const std::string &address, Deadline deadline);

// The address that libdbus takes for the session bus: DBUS_SESSION_BUS_ADDRESS, else the
// user's bus socket in XDG_RUNTIME_DIR; empty when it would start a bus of its own.
std::string sessionBusAddress();

// Probes the session bus and, when it does not answer within `bound`, points
// DBUS_SESSION_BUS_ADDRESS at no bus, so that every client in this process fails at once
// instead of waiting forever; says so on standard error. Call before anything uses the bus.
void avoidHungSessionBus(std::chrono::milliseconds bound);
