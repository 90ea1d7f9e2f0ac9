/*
 * Finds a host's IPv4 address, racing the system's resolver against the Avahi daemon for ".local"
 * names when there is a connection. Any other name goes to the system's resolver on the caller's
 * own thread, where the time bound does not apply. In a race each lookup reports to a state that
 * the threads and the race own jointly, so the caller can leave while a slow one goes on. Enter
 * every lookup before calling first(), which stops waiting once none is running.
 */
#include "HostLookup.h"

#include "AvahiConnection.h"
#include "platform/Deadline.h"
#include "platform/net/Ipv4.h"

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

bool isMdnsName(const QString &name)
{
    return name.endsWith(QLatin1String(".local"), Qt::CaseInsensitive) ||
           name.endsWith(QLatin1String(".local."), Qt::CaseInsensitive);
}

std::optional<QString> systemLookup(const QString &name)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo *found = nullptr;
    if (::getaddrinfo(name.toUtf8().constData(), nullptr, &hints, &found) != 0 || !found)
        return std::nullopt;
    // The AF_INET hint is what makes this cast valid.
    const auto *address = reinterpret_cast<const sockaddr_in *>(found->ai_addr);
    QString dotted = dottedAddress(ntohl(address->sin_addr.s_addr));
    ::freeaddrinfo(found);
    return dotted;
}

// The first address that one of several lookups gives, each on a thread of its own that nobody
// waits for beyond the deadline: the system's resolver cannot be interrupted.
class LookupRace {
public:
    template <typename Lookup> void enter(Lookup lookup)
    {
        {
            const std::lock_guard lock(state_->mutex);
            // Counted before the thread exists; otherwise first() could see no lookup running and
            // give up before this one began.
            ++state_->running;
        }
        try {
            // Captures the state, not `this`: the detached thread may outlive the race.
            std::thread([state = state_, lookup = std::move(lookup)] {
                std::optional<QString> found;
                // An exception leaving a thread's function would end the program; here it counts
                // as finding nothing.
                try {
                    found = lookup();
                } catch (...) {
                }
                const std::lock_guard lock(state->mutex);
                if (found && !state->address)
                    state->address = std::move(found);
                // Under the same lock as the address, so the waiter never sees the count at 0 with
                // a found address still unset.
                --state->running;
                state->changed.notify_all();
            }).detach();
        } catch (const std::system_error &) {
            // No thread started, so the count is taken back; first() would otherwise wait for it
            // until the deadline.
            const std::lock_guard lock(state_->mutex);
            --state_->running;
        }
    }

    // The first address found, once one is or every lookup has ended, or the deadline passed.
    std::optional<QString> first(Deadline deadline)
    {
        std::unique_lock lock(state_->mutex);
        // The condition is tested before sleeping, so an earlier answer is not missed. One of two
        // lookups failing leaves the count at 1, and the wait goes on.
        state_->changed.wait_until(lock, deadline.at(),
                                   [&] { return state_->address || state_->running == 0; });
        return state_->address;
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        std::optional<QString> address;
        int running = 0;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};
} // namespace

std::optional<QString> lookupHostAddress(const QString &name,
                                         const std::shared_ptr<AvahiConnection> &avahi)
{
    const Deadline giveUp = Deadline::in(MdnsLookupBound);
    // A NUL would end the C string early, and a shorter name would be looked up.
    if (name.isEmpty() || name.contains(QChar(0)))
        return std::nullopt;
    if (!avahi || !isMdnsName(name))
        return systemLookup(name);
    LookupRace race;
    race.enter([name] { return systemLookup(name); });
    // Copies, since the thread may run on after the caller has returned.
    race.enter([name, avahi, giveUp] { return avahi->resolveHostName(name, giveUp); });
    return race.first(giveUp);
}

HostLookup systemHostLookup(std::shared_ptr<AvahiConnection> avahi)
{
    return [avahi = std::move(avahi)](const QString &name) {
        return lookupHostAddress(name, avahi);
    };
}
