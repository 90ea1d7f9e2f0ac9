// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostLookup.h"

#include "AvahiConnection.h"
#include "platform/Deadline.h"
#include "platform/Logging.h"
#include "platform/net/Ipv4.h"

#include <algorithm>
#include <arpa/inet.h>
#include <condition_variable>
#include <mutex>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <system_error>
#include <thread>

namespace {
// How long the mDNS answer for a name may take.
constexpr std::chrono::seconds MdnsLookupBound{3};

// The dot before "local" is part of the match, so "printer.local" and "PRINTER.LOCAL." count, but
// "local" alone and "printer.localdomain" do not.
bool isMdnsName(const QString &name)
{
    return name.endsWith(QLatin1String(".local"), Qt::CaseInsensitive) ||
           name.endsWith(QLatin1String(".local."), Qt::CaseInsensitive);
}

using Addresses = std::vector<std::uint32_t>;

Addresses systemLookup(const QString &name)
{
    addrinfo hints{};
    // IPv4 only, because an address is held in 32 bits.
    hints.ai_family = AF_INET;
    // With one socket type named, the resolver does not repeat each address for every type it
    // supports.
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo *found = nullptr;
    if (::getaddrinfo(name.toUtf8().constData(), nullptr, &hints, &found) != 0 || !found)
        return {};
    Addresses addresses;
    for (const addrinfo *entry = found; entry; entry = entry->ai_next) {
        if (entry->ai_family != AF_INET || !entry->ai_addr)
            continue;
        const auto *address = reinterpret_cast<const sockaddr_in *>(entry->ai_addr);
        const std::uint32_t value = ntohl(address->sin_addr.s_addr);
        // A linear search instead of sorting, so that the resolver's order is kept.
        if (std::find(addresses.begin(), addresses.end(), value) == addresses.end())
            addresses.push_back(value);
    }
    ::freeaddrinfo(found);
    return addresses;
}

Addresses avahiLookup(const QString &name, const std::shared_ptr<AvahiConnection> &avahi,
                      Deadline deadline)
{
    // Gives one address at most. No answer, or text that does not parse as a dotted address, gives
    // an empty list, which the race takes as no answer.
    const std::optional<QString> found = avahi->resolveHostName(name, deadline);
    const std::optional<std::uint32_t> address = found ? parseDottedAddress(*found) : std::nullopt;
    return address ? Addresses{*address} : Addresses{};
}

// What `lookup` gives, told to the diagnostics with how long it took.
template <typename Lookup> Addresses timed(const char *source, const QString &name, Lookup lookup)
{
    const Deadline::Clock::time_point started = Deadline::Clock::now();
    Addresses found = lookup();
    qCDebug(lcLan) << source << "gave" << found.size() << "addresses for" << name << "in"
                   << millisecondsSince(started) << "ms";
    return found;
}

// The first address that one of several lookups gives, each on a thread of its own that nobody
// waits for beyond the deadline: the system's resolver cannot be interrupted.
class LookupRace {
public:
    // The count goes up before the thread exists. Were it raised inside the thread, `first` could
    // find nothing running and return empty before the lookup had begun.
    template <typename Lookup> void enter(Lookup lookup)
    {
        {
            const std::lock_guard lock(state_->mutex);
            ++state_->running;
        }
        try {
            // The thread holds its own reference to the state, not to the LookupRace, so a lookup
            // that ends after the race object is gone still has a mutex and a counter to write to.
            std::thread([state = state_, lookup = std::move(lookup)] {
                Addresses found;
                // An exception that left the thread's function would end the program. Swallowed,
                // it leaves `found` empty and the count still goes down.
                try {
                    found = lookup();
                } catch (...) {
                }
                const std::lock_guard lock(state->mutex);
                // An empty answer never settles the race, and an answer that comes after the
                // winner is dropped.
                if (!found.empty() && state->addresses.empty())
                    state->addresses = std::move(found);
                // Done under the same lock as the store above, so the waiter cannot see the last
                // lookup ended without also seeing its addresses.
                --state->running;
                state->changed.notify_all();
            }).detach();
        } catch (const std::system_error &) {
            // No thread will lower the count for this lookup, and `first` would otherwise wait for
            // it until the deadline.
            const std::lock_guard lock(state_->mutex);
            --state_->running;
        }
    }

    // The first answer with addresses, once one is in or every lookup has ended, or the deadline
    // passed.
    Addresses first(Deadline deadline)
    {
        std::unique_lock lock(state_->mutex);
        // The condition is tested before the first wait, so an answer that is already in returns
        // at once. At the deadline the list is returned as it stands, empty if nobody answered.
        state_->changed.wait_until(lock, deadline.at(), [&] {
            return !state_->addresses.empty() || state_->running == 0;
        });
        return state_->addresses;
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        Addresses addresses;
        int running = 0;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};
} // namespace

std::vector<std::uint32_t> lookupHostAddresses(const QString &name,
                                               const std::shared_ptr<AvahiConnection> &avahi)
{
    const Deadline giveUp = Deadline::in(MdnsLookupBound);
    // The resolver takes a C string, which would end at an embedded NUL: "a", NUL, "b" would be
    // looked up as "a".
    if (name.isEmpty() || name.contains(QChar(0)))
        return {};
    // Holds the name by value, since this may run on a detached thread after the caller's string
    // is gone.
    const auto system = [name] {
        return timed("The system's resolver", name, [&name] { return systemLookup(name); });
    };
    // Runs on the calling thread and takes as long as the resolver does: `giveUp` bounds only the
    // race below.
    if (!avahi || !isMdnsName(name))
        return system();
    LookupRace race;
    race.enter(system);
    race.enter([name, avahi, giveUp] {
        return timed("Avahi", name, [&] { return avahiLookup(name, avahi, giveUp); });
    });
    return race.first(giveUp);
}

HostLookup systemHostLookup(std::shared_ptr<AvahiConnection> avahi)
{
    return [avahi = std::move(avahi)](const QString &name) {
        return lookupHostAddresses(name, avahi);
    };
}
