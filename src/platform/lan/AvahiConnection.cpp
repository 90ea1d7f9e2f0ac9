// SPDX-License-Identifier: GPL-3.0-or-later
#include "AvahiConnection.h"

#include "AvahiAnnouncement.h"
#include "AvahiQueries.h"
#include "platform/ThreadWake.h"
#include "platform/bus/SystemBusGreeting.h"

#include <algorithm>
#include <avahi-client/client.h>
#include <avahi-common/simple-watch.h>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <poll.h>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

// What the connection's thread shares with the threads that ask: everything here is guarded by
// `mutex`. The thread never holds it while it calls into the library, so that an asker never
// waits for the library, only for `changed`.
struct AvahiConnection::Shared : AvahiQueries::AnswerBoard {
    enum class Status {
        Connecting, // the thread is making the client
        NoDaemon,   // the client waits for the daemon to appear on the bus
        Connected,
        Closed, // no bus, no client, or closed
    };

    Shared() = default;
    Shared(const Shared &) = delete;
    Shared &operator=(const Shared &) = delete;

    // Wakes the thread from its wait for the daemon's messages.
    void wake() const { wakeUp.wake(); }

    // Whether the thread is stuck in the call that an asker gave up waiting for.
    bool stalled() const { return libraryCall != 0 && libraryCall == stalledCall; }
    // An asker stops waiting: if the thread is in a call now, that call is taken to be stuck.
    void giveUp()
    {
        if (libraryCall != 0 && stalledCall != libraryCall) {
            stalledCall = libraryCall;
            changed.notify_all();
        }
    }
    void setStatus(Status next)
    {
        status = next;
        changed.notify_all();
    }

    const ThreadWake wakeUp;
    Status status = Status::Connecting;
    std::deque<std::shared_ptr<AvahiQueries::Query>> queued;
    AvahiAnnouncement::Service announcement; // wanted
    std::uint64_t calls = 1;
    std::uint64_t libraryCall = 1; // the thread's call into the library now, 0 while it waits
    std::chrono::steady_clock::time_point libraryCallBegan = std::chrono::steady_clock::now();
    std::uint64_t stalledCall = 0;
    bool closing = false;
    bool ended = false; // the thread has freed everything and stopped
};

namespace {
using Clock = std::chrono::steady_clock;
using Shared = AvahiConnection::Shared;
using Status = Shared::Status;
using namespace AvahiQueries;

// Asks `query` on the connection and waits for its answer until the deadline; what it found by
// then, or nothing when it could not be asked.
template <typename Q>
typename Q::Result ask(Shared &shared, const std::shared_ptr<Q> &query, Deadline deadline)
{
    std::unique_lock lock(shared.mutex);
    // The client is made once at start: wait for it, unless its thread is stuck making it.
    if (!shared.changed.wait_until(lock, deadline.at(), [&] {
            return shared.status != Status::Connecting || shared.stalled();
        })) {
        shared.giveUp();
        return {};
    }
    if (shared.status != Status::Connected || shared.stalled())
        return {};
    shared.queued.push_back(query);
    shared.wake();
    if (!shared.changed.wait_until(lock, deadline.at(), [&] { return query->answered; })) {
        query->abandoned = true;
        shared.giveUp();
        shared.wake(); // to release it
    }
    return query->result();
}

// The connection's thread: makes the client, starts the questions, announces, and ends.
class Worker {
public:
    explicit Worker(Shared &shared) : shared_(shared) {}

    void run()
    {
        poll_ = avahi_simple_poll_new();
        if (poll_) {
            avahi_simple_poll_set_func(poll_, waitOutsideTheLibrary, &shared_);
            const AvahiPoll *api = avahi_simple_poll_get(poll_);
            wakeWatch_ =
                api->watch_new(api, shared_.wakeUp.descriptor(), AVAHI_WATCH_IN, woken, &shared_);
            if (wakeWatch_)
                connect();
        }
        while (client_ && !closing()) {
            startQueued();
            updateAnnouncement();
            if (avahi_simple_poll_iterate(poll_, -1) != 0)
                break;
            if (reconnect_)
                reconnect();
            else
                releaseFinished();
        }
        end();
    }

private:
    // Avahi's wait for the daemon's messages, the only time the thread is not in the library.
    static int waitOutsideTheLibrary(pollfd *fds, unsigned int count, int timeout, void *context)
    {
        auto &shared = *static_cast<Shared *>(context);
        {
            const std::lock_guard lock(shared.mutex);
            shared.libraryCall = 0;
        }
        int ready;
        while ((ready = ::poll(fds, count, timeout)) < 0 && errno == EINTR) {
        }
        const std::lock_guard lock(shared.mutex);
        shared.libraryCall = ++shared.calls;
        shared.libraryCallBegan = Clock::now();
        return ready;
    }

    static void woken(AvahiWatch *, int, AvahiWatchEvent, void *context)
    {
        static_cast<const Shared *>(context)->wakeUp.take();
    }

    bool closing()
    {
        const std::lock_guard lock(shared_.mutex);
        return shared_.closing;
    }

    void setStatus(Status status)
    {
        const std::lock_guard lock(shared_.mutex);
        shared_.setStatus(status);
    }

    void connect()
    {
        int error = 0;
        // Without a daemon the client waits for one to appear; without a bus there is none.
        if (systemBusAnswers())
            client_ = avahi_client_new(avahi_simple_poll_get(poll_), AVAHI_CLIENT_NO_FAIL,
                                       clientChanged, this, &error);
        if (!client_)
            setStatus(Status::Closed);
    }

    // The daemon went away: its questions are over, and it is waited for again.
    void reconnect()
    {
        reconnect_ = false;
        answerAll();
        active_.clear(); // freed with the client
        announcement_.forget();
        avahi_client_free(client_);
        client_ = nullptr;
        setStatus(Status::Connecting);
        connect();
    }

    void startQueued()
    {
        std::deque<std::shared_ptr<Query>> queued;
        {
            const std::lock_guard lock(shared_.mutex);
            queued.swap(shared_.queued);
        }
        for (auto &query : queued) {
            {
                const std::lock_guard lock(shared_.mutex);
                if (query->abandoned)
                    continue;
            }
            const bool started = connected_ && query->start(client_);
            const std::lock_guard lock(shared_.mutex);
            query->started = started;
            if (!started)
                query->answered = true;
            shared_.changed.notify_all();
            if (started)
                active_.push_back(std::move(query));
        }
    }

    void releaseFinished()
    {
        std::vector<std::shared_ptr<Query>> finished;
        {
            const std::lock_guard lock(shared_.mutex);
            const auto done = [](const auto &query) {
                return query->answered || query->abandoned;
            };
            std::copy_if(active_.begin(), active_.end(), std::back_inserter(finished), done);
            std::erase_if(active_, done);
        }
        for (const auto &query : finished)
            query->release();
    }

    void answerAll()
    {
        const std::lock_guard lock(shared_.mutex);
        for (const auto &query : active_)
            query->answered = true;
        for (const auto &query : shared_.queued)
            query->answered = true;
        shared_.queued.clear();
        shared_.changed.notify_all();
    }

    void end()
    {
        answerAll();
        active_.clear();
        // Closes the bus connection first: the daemon withdraws the announcement on its own.
        if (client_)
            avahi_client_free(client_);
        if (wakeWatch_)
            avahi_simple_poll_get(poll_)->watch_free(wakeWatch_);
        if (poll_)
            avahi_simple_poll_free(poll_);
        const std::lock_guard lock(shared_.mutex);
        shared_.ended = true;
        shared_.libraryCall = 0;
        shared_.setStatus(Status::Closed);
    }

    void updateAnnouncement()
    {
        AvahiAnnouncement::Service wanted;
        {
            const std::lock_guard lock(shared_.mutex);
            wanted = shared_.announcement;
        }
        announcement_.update(std::move(wanted), connected_ ? client_ : nullptr);
    }

    // Also called while avahi_client_new() runs, before it has returned the client.
    static void clientChanged(AvahiClient *client, AvahiClientState state, void *context)
    {
        auto &self = *static_cast<Worker *>(context);
        switch (state) {
        case AVAHI_CLIENT_S_RUNNING:
            self.connected_ = true;
            self.setStatus(Status::Connected);
            self.announcement_.publish(client);
            break;
        case AVAHI_CLIENT_S_COLLISION:
        case AVAHI_CLIENT_S_REGISTERING:
            self.connected_ = true;
            self.setStatus(Status::Connected);
            self.announcement_.reset();
            break;
        case AVAHI_CLIENT_CONNECTING:
            self.connected_ = false;
            self.setStatus(Status::NoDaemon);
            break;
        case AVAHI_CLIENT_FAILURE:
            // Never free the client inside its own callback: the loop does it.
            self.connected_ = false;
            self.reconnect_ = true;
            self.setStatus(Status::Connecting);
            break;
        }
    }

    Shared &shared_;
    AvahiSimplePoll *poll_ = nullptr;
    AvahiWatch *wakeWatch_ = nullptr;
    AvahiClient *client_ = nullptr;
    bool connected_ = false;
    bool reconnect_ = false;
    std::vector<std::shared_ptr<Query>> active_;
    AvahiAnnouncement announcement_;
};
} // namespace

AvahiConnection::AvahiConnection(Start when) : shared_(std::make_shared<Shared>())
{
    if (when == Start::Now)
        start();
}

void AvahiConnection::start()
{
    if (std::exchange(started_, true))
        return;
    try {
        if (shared_->wakeUp.isValid()) {
            std::thread([shared = shared_] { Worker(*shared).run(); }).detach();
            return;
        }
    } catch (const std::system_error &) {
    }
    shared_->status = Status::Closed; // no thread to be had: there is no connection
    shared_->ended = true;
    shared_->libraryCall = 0;
}

AvahiConnection::~AvahiConnection()
{
    const std::lock_guard lock(shared_->mutex);
    shared_->closing = true;
    shared_->wake();
}

void AvahiConnection::close()
{
    std::unique_lock lock(shared_->mutex);
    shared_->closing = true;
    shared_->wake();
    // Nothing is announced before the client is made; and a thread that has been in one call
    // for that long already is stuck. Neither is waited for.
    if (shared_->status == Status::Connecting ||
        (shared_->libraryCall != 0 && Clock::now() - shared_->libraryCallBegan > CloseBound))
        return;
    shared_->changed.wait_for(lock, CloseBound, [&] { return shared_->ended; });
}

QStringList AvahiConnection::domains(Deadline deadline)
{
    return ask(*shared_, std::make_shared<DomainQuery>(*shared_), deadline);
}

std::vector<AnnouncingComputer> AvahiConnection::computers(const QString &domain,
                                                           const QStringList &serviceTypes,
                                                           Deadline deadline, HostNamer namer)
{
    if (domain.isEmpty() || serviceTypes.isEmpty())
        return {};
    return ask(*shared_,
               std::make_shared<ComputerQuery>(*shared_, domain, serviceTypes, std::move(namer)),
               deadline);
}

std::optional<QString> AvahiConnection::resolveHostName(const QString &name, Deadline deadline)
{
    if (name.isEmpty())
        return std::nullopt;
    return ask(*shared_, std::make_shared<HostQuery>(*shared_, name), deadline);
}

void AvahiConnection::announce(const QString &type, std::uint16_t port)
{
    const std::lock_guard lock(shared_->mutex);
    shared_->announcement.emplace(type.toStdString(), port);
    shared_->wake();
}

void AvahiConnection::withdraw()
{
    const std::lock_guard lock(shared_->mutex);
    shared_->announcement.reset();
    shared_->wake();
}
