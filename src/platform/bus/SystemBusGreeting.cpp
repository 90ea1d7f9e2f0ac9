// SPDX-License-Identifier: GPL-3.0-or-later
#include "SystemBusGreeting.h"

#include "SessionBusProbe.h"

#include <cstdlib>

namespace {
// How long the system bus may take to greet a new connection.
constexpr std::chrono::seconds BusGreetingBound(5);
} // namespace

bool systemBusAnswers()
{
    const char *address = std::getenv("DBUS_SYSTEM_BUS_ADDRESS");
    const BusAnswer answer =
        probeBus(address && *address ? address : "unix:path=/var/run/dbus/system_bus_socket",
                 Deadline::in(BusGreetingBound));
    // An address of a kind not probed is left to libdbus, as before there was a probe.
    return answer == BusAnswer::Answers || answer == BusAnswer::Untested;
}
