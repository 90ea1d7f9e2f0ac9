// SPDX-License-Identifier: GPL-3.0-or-later
#include "SessionBusProbe.h"

#include "platform/Logging.h"

#include <QDebug>
#include <QString>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <sys/stat.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

namespace {

// Where DBUS_SESSION_BUS_ADDRESS points when the bus must not be used: libdbus knows no such
// transport and fails at once, and starts no bus of its own as it would for an unset variable.
constexpr const char *NoBus = "disabled:";

// A value for an address: bytes other than letters, digits and -_/.\\* as %XX.
std::string escaped(std::string_view value)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || std::strchr("-_/.\\*", c))
            out += c;
        else
            out.append({'%', digits[byte >> 4], digits[byte & 15]});
    }
    return out;
}

// Whether the first address of a list is one that sd-bus speaks as libdbus does: libdbus would
// try it first, so another kind (autolaunch, a directory to listen in) leaves the list untested.
bool firstAddressSpoken(std::string_view address)
{
    for (const std::string_view kind : {"unix:path=", "unix:abstract=", "tcp:"})
        if (address.starts_with(kind))
            return true;
    return false;
}

// Asks the bus at `address`, as probeBus says.
BusAnswer ask(const std::string &address, Deadline deadline)
{
    sd_bus *raw = nullptr;
    if (!firstAddressSpoken(address) || sd_bus_new(&raw) < 0)
        return BusAnswer::Untested;
    const std::unique_ptr<sd_bus, sd_bus *(*)(sd_bus *)> bus(raw, sd_bus_close_unref);
    // As a client of the bus, sd-bus is ready once the daemon has answered the login and Hello,
    // as libdbus must have before Qt goes on.
    if (sd_bus_set_address(raw, address.c_str()) < 0 || sd_bus_set_bus_client(raw, 1) < 0)
        return BusAnswer::Untested;
    // Connecting never waits: a listener whose queue of connections is full says EAGAIN, where
    // libdbus would wait on it for good.
    if (const int started = sd_bus_start(raw); started < 0)
        return started == -EAGAIN   ? BusAnswer::NoAnswer
               : started == -EINVAL ? BusAnswer::Untested // an address sd-bus does not read
                                    : BusAnswer::Unreachable;
    for (;;) {
        if (sd_bus_is_ready(raw) > 0)
            return BusAnswer::Answers;
        const int processed = sd_bus_process(raw, nullptr);
        if (processed < 0)
            return BusAnswer::Unreachable; // it hung up, or refused the login: a client fails too
        if (processed > 0)
            continue;
        if (deadline.passed())
            return BusAnswer::NoAnswer;
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(
            deadline.at() - Deadline::Clock::now());
        if (left.count() > 0)
            sd_bus_wait(raw, std::uint64_t(left.count()));
    }
}
} // namespace

BusAnswer probeBus(const std::string &address, Deadline deadline)
{
    const Deadline::Clock::time_point started = Deadline::Clock::now();
    const BusAnswer answer = ask(address, deadline);
    qCDebug(lcBus) << "The bus at" << address.c_str()
                   << (answer == BusAnswer::Answers       ? "answered"
                       : answer == BusAnswer::NoAnswer    ? "gave no answer"
                       : answer == BusAnswer::Unreachable ? "is not there"
                                                          : "was not asked")
                   << "after" << millisecondsSince(started) << "ms";
    return answer;
}

std::string sessionBusAddress()
{
    if (const char *address = std::getenv("DBUS_SESSION_BUS_ADDRESS"))
        return address;
    // libdbus's own default: the user's bus socket in the runtime directory.
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime)
        return {};
    const std::string path = std::string(runtime) + "/bus";
    struct stat status;
    if (::stat(path.c_str(), &status) != 0 || !S_ISSOCK(status.st_mode) ||
        status.st_uid != ::getuid())
        return {};
    return "unix:path=" + escaped(path);
}

void avoidHungSessionBus(std::chrono::milliseconds bound)
{
    const std::string address = sessionBusAddress();
    if (address.empty() || probeBus(address, Deadline::in(bound)) != BusAnswer::NoAnswer)
        return;
    qCWarning(lcBus).noquote() << QStringLiteral("The session bus at %1 does not answer; going on "
                                                 "without it.")
                                      .arg(QString::fromLocal8Bit(address.c_str()));
    qputenv("DBUS_SESSION_BUS_ADDRESS", NoBus);
}
