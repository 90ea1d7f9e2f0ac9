#include "AvahiConnection.h"

#include "Ipv4.h"

#include <algorithm>
#include <arpa/inet.h>
#include <avahi-client/client.h>
#include <avahi-client/lookup.h>
#include <avahi-client/publish.h>
#include <avahi-common/alternative.h>
#include <avahi-common/error.h>
#include <avahi-common/malloc.h>
#include <avahi-common/simple-watch.h>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <dbus/dbus.h>
#include <deque>
#include <mutex>
#include <poll.h>
#include <string>
#include <sys/eventfd.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace {
class Query;
}

// What the connection's thread shares with the threads that ask: everything here is guarded by
// `mutex`. The thread never holds it while it calls into the library, so that an asker never
// waits for the library, only for `changed`.
struct AvahiConnection::Shared {
    enum class Status {
        Connecting, // the thread is making the client
        NoDaemon,   // the client waits for the daemon to appear on the bus
        Connected,
        Closed, // no bus, no client, or closed
    };

    Shared() : wakeFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
    ~Shared()
    {
        if (wakeFd >= 0)
            ::close(wakeFd);
    }
    Shared(const Shared &) = delete;
    Shared &operator=(const Shared &) = delete;

    // Wakes the thread from its wait for the daemon's messages.
    void wake() const
    {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(wakeFd, &one, sizeof one);
    }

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

    const int wakeFd;
    std::mutex mutex;
    std::condition_variable changed;
    Status status = Status::Connecting;
    std::deque<std::shared_ptr<Query>> queued;
    std::optional<std::pair<std::string, std::uint16_t>> announcement; // type and port wanted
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

// How long the system bus may take to greet a new connection.
constexpr int BusGreetingBoundMs = 5000;

// Whether the system bus answers a new connection's greeting in time, asked on a connection of
// its own. The Avahi client connects through libdbus's lookup of the bus, which holds a
// process-wide lock until the bus has answered the greeting: behind a bus that accepts and never
// answers, every other connection to any bus in the program (Qt's to the session bus among them)
// would wait as well.
bool systemBusAnswers()
{
    const char *address = std::getenv("DBUS_SYSTEM_BUS_ADDRESS");
    DBusError error;
    dbus_error_init(&error);
    DBusConnection *connection = dbus_connection_open_private(
        address && *address ? address : "unix:path=/var/run/dbus/system_bus_socket", &error);
    bool answers = false;
    if (connection) {
        dbus_connection_set_exit_on_disconnect(connection, false);
        if (DBusMessage *hello = dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS,
                                                              DBUS_INTERFACE_DBUS, "Hello")) {
            if (DBusMessage *reply = dbus_connection_send_with_reply_and_block(
                    connection, hello, BusGreetingBoundMs, &error)) {
                answers = true;
                dbus_message_unref(reply);
            }
            dbus_message_unref(hello);
        }
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
    }
    dbus_error_free(&error);
    return answers;
}

// One question to the daemon. Started, and released once answered or abandoned, on the
// connection's thread; the daemon's answers come there too, through the callbacks. The flags
// and the answer are guarded by the shared mutex.
class Query {
public:
    explicit Query(Shared &shared) : shared_(shared) {}
    virtual ~Query() = default;
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;

    // Asks the daemon; false when it refused.
    virtual bool start(AvahiClient *client) = 0;
    // Frees what start() made. The client still exists.
    virtual void release() = 0;

    bool started = false;
    bool answered = false;  // all there is for now, or a failure
    bool abandoned = false; // the asker no longer waits

protected:
    // Runs `update` under the lock, and tells the askers.
    template <typename Update> void answer(Update update)
    {
        const std::lock_guard lock(shared_.mutex);
        update();
        shared_.changed.notify_all();
    }

    Shared &shared_;
};

class DomainQuery : public Query {
public:
    using Result = QStringList;
    using Query::Query;

    bool start(AvahiClient *client) override
    {
        browser_ =
            avahi_domain_browser_new(client, AVAHI_IF_UNSPEC, AVAHI_PROTO_INET, nullptr,
                                     AVAHI_DOMAIN_BROWSER_BROWSE, AvahiLookupFlags(0), found, this);
        return browser_ != nullptr;
    }
    void release() override { avahi_domain_browser_free(browser_); }
    Result result() const { return started ? domains_ : Result{}; }

private:
    static void found(AvahiDomainBrowser *, AvahiIfIndex, AvahiProtocol, AvahiBrowserEvent event,
                      const char *domain, AvahiLookupResultFlags, void *context)
    {
        auto &self = *static_cast<DomainQuery *>(context);
        self.answer([&] {
            if (event == AVAHI_BROWSER_NEW && domain) {
                // Reported once per interface: a domain is listed once.
                const QString name = QString::fromUtf8(domain);
                if (!self.domains_.contains(name, Qt::CaseInsensitive))
                    self.domains_ << name;
            } else if (event == AVAHI_BROWSER_ALL_FOR_NOW || event == AVAHI_BROWSER_FAILURE) {
                self.answered = true;
            }
        });
    }

    AvahiDomainBrowser *browser_ = nullptr;
    Result domains_{QStringLiteral("local")};
};

// The services of the types asked for in one domain, in the order found, each resolved to the
// host behind it.
class ComputerQuery : public Query {
public:
    using Result = std::vector<AnnouncingComputer>;

    ComputerQuery(Shared &shared, const QString &domain, const QStringList &types,
                  AvahiConnection::HostNamer namer)
        : Query(shared), domain_(domain.toUtf8()), namer_(std::move(namer))
    {
        for (const QString &type : types)
            types_.push_back(type.toUtf8());
    }

    bool start(AvahiClient *client) override
    {
        client_ = client;
        for (const QByteArray &type : types_)
            if (AvahiServiceBrowser *browser = avahi_service_browser_new(
                    client, AVAHI_IF_UNSPEC, AVAHI_PROTO_INET, type.constData(),
                    domain_.constData(), AvahiLookupFlags(0), serviceFound, this))
                browsers_.push_back(browser);
        const std::lock_guard lock(shared_.mutex);
        browsing_ = int(browsers_.size());
        return browsing_ > 0;
    }
    void release() override
    {
        for (AvahiServiceBrowser *browser : browsers_)
            avahi_service_browser_free(browser);
        for (const auto &service : services_)
            if (service->resolver)
                avahi_service_resolver_free(service->resolver);
    }
    Result result() const
    {
        Result computers;
        for (const auto &service : services_) {
            if (!service->host)
                continue;
            auto known = std::find_if(computers.begin(), computers.end(), [&](const auto &c) {
                return c.hostName.compare(*service->host, Qt::CaseInsensitive) == 0;
            });
            if (known == computers.end())
                known = computers.insert(computers.end(), {*service->host, {}});
            if (!known->serviceTypes.contains(service->type))
                known->serviceTypes << service->type;
        }
        return computers;
    }

private:
    struct Service {
        ComputerQuery *query = nullptr;
        QString type;
        std::optional<QString> host;
        AvahiServiceResolver *resolver = nullptr; // the connection's thread's alone
    };

    bool finished() const
    {
        return browsing_ == 0 && std::none_of(services_.begin(), services_.end(),
                                              [](const auto &s) { return s->resolver; });
    }

    static void serviceFound(AvahiServiceBrowser *, AvahiIfIndex interface, AvahiProtocol protocol,
                             AvahiBrowserEvent event, const char *name, const char *type,
                             const char *domain, AvahiLookupResultFlags, void *context)
    {
        auto &self = *static_cast<ComputerQuery *>(context);
        if (event == AVAHI_BROWSER_NEW) {
            auto service = std::make_unique<Service>();
            service->query = &self;
            service->type = QString::fromUtf8(type);
            // Resolving costs a call to the daemon, and on a busy segment a query that the
            // computer behind the service answers to every computer there: a name that already
            // names its host is taken at its word.
            if (self.namer_)
                service->host =
                    self.namer_(QString::fromUtf8(name), service->type, QString::fromUtf8(domain));
            // Only the host name is wanted; the address is looked up when a message is sent.
            if (!service->host)
                service->resolver = avahi_service_resolver_new(
                    self.client_, interface, protocol, name, type, domain, AVAHI_PROTO_INET,
                    AvahiLookupFlags(AVAHI_LOOKUP_NO_TXT | AVAHI_LOOKUP_NO_ADDRESS),
                    serviceResolved, service.get());
            if (service->host || service->resolver)
                self.answer([&] { self.services_.push_back(std::move(service)); });
        } else if (event == AVAHI_BROWSER_ALL_FOR_NOW || event == AVAHI_BROWSER_FAILURE) {
            self.answer([&] {
                --self.browsing_;
                self.answered = self.finished();
            });
        }
    }

    static void serviceResolved(AvahiServiceResolver *resolver, AvahiIfIndex, AvahiProtocol,
                                AvahiResolverEvent event, const char *, const char *, const char *,
                                const char *hostName, const AvahiAddress *, uint16_t,
                                AvahiStringList *, AvahiLookupResultFlags, void *context)
    {
        auto &service = *static_cast<Service *>(context);
        avahi_service_resolver_free(resolver);
        service.resolver = nullptr;
        service.query->answer([&] {
            if (event == AVAHI_RESOLVER_FOUND && hostName && *hostName)
                service.host = QString::fromUtf8(hostName);
            service.query->answered = service.query->finished();
        });
    }

    const QByteArray domain_;
    const AvahiConnection::HostNamer namer_;
    std::vector<QByteArray> types_;
    AvahiClient *client_ = nullptr;
    std::vector<AvahiServiceBrowser *> browsers_;
    int browsing_ = 0; // browsers yet to report all they have for now
    std::vector<std::unique_ptr<Service>> services_;
};

class HostQuery : public Query {
public:
    using Result = std::optional<QString>;

    HostQuery(Shared &shared, const QString &name) : Query(shared), name_(name.toUtf8()) {}

    bool start(AvahiClient *client) override
    {
        resolver_ = avahi_host_name_resolver_new(client, AVAHI_IF_UNSPEC, AVAHI_PROTO_INET,
                                                 name_.constData(), AVAHI_PROTO_INET,
                                                 AvahiLookupFlags(0), resolved, this);
        return resolver_ != nullptr;
    }
    void release() override { avahi_host_name_resolver_free(resolver_); }
    Result result() const { return address_; }

private:
    static void resolved(AvahiHostNameResolver *, AvahiIfIndex, AvahiProtocol,
                         AvahiResolverEvent event, const char *, const AvahiAddress *address,
                         AvahiLookupResultFlags, void *context)
    {
        auto &self = *static_cast<HostQuery *>(context);
        self.answer([&] {
            if (event == AVAHI_RESOLVER_FOUND && address && address->proto == AVAHI_PROTO_INET)
                self.address_ = dottedAddress(ntohl(address->data.ipv4.address));
            self.answered = true;
        });
    }

    const QByteArray name_;
    AvahiHostNameResolver *resolver_ = nullptr;
    Result address_;
};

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
            wakeWatch_ = api->watch_new(api, shared_.wakeFd, AVAHI_WATCH_IN, woken, this);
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

    static void woken(AvahiWatch *, int fd, AvahiWatchEvent, void *)
    {
        std::uint64_t count;
        [[maybe_unused]] const ssize_t got = ::read(fd, &count, sizeof count);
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
        group_ = nullptr;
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
        std::optional<std::pair<std::string, std::uint16_t>> wanted;
        {
            const std::lock_guard lock(shared_.mutex);
            wanted = shared_.announcement;
        }
        if (wanted == announced_)
            return;
        if (group_) {
            avahi_entry_group_free(group_); // withdraws it
            group_ = nullptr;
        }
        announced_ = std::move(wanted);
        name_.clear();
        if (connected_)
            publish(client_);
    }

    void publish(AvahiClient *client)
    {
        if (!announced_)
            return;
        if (!group_)
            group_ = avahi_entry_group_new(client, groupChanged, this);
        if (!group_ || !avahi_entry_group_is_empty(group_))
            return;
        if (name_.empty()) {
            const char *host = avahi_client_get_host_name(client);
            if (!host)
                return;
            name_ = host;
        }
        int result = AVAHI_ERR_COLLISION;
        while ((result = avahi_entry_group_add_service(
                    group_, AVAHI_IF_UNSPEC, AVAHI_PROTO_INET, AvahiPublishFlags(0), name_.c_str(),
                    announced_->first.c_str(), nullptr, nullptr, announced_->second, nullptr)) ==
               AVAHI_ERR_COLLISION)
            rename();
        if (result == AVAHI_OK)
            avahi_entry_group_commit(group_);
    }

    void rename()
    {
        if (char *next = avahi_alternative_service_name(name_.c_str())) {
            name_ = next;
            avahi_free(next);
        }
    }

    // Also called while avahi_client_new() runs, before it has returned the client.
    static void clientChanged(AvahiClient *client, AvahiClientState state, void *context)
    {
        auto &self = *static_cast<Worker *>(context);
        switch (state) {
        case AVAHI_CLIENT_S_RUNNING:
            self.connected_ = true;
            self.setStatus(Status::Connected);
            self.publish(client);
            break;
        case AVAHI_CLIENT_S_COLLISION:
        case AVAHI_CLIENT_S_REGISTERING:
            // The host name is being (re)established: withdraw until it is, then announce under
            // the name it gets, which peers take for the host's.
            self.connected_ = true;
            self.setStatus(Status::Connected);
            if (self.group_)
                avahi_entry_group_reset(self.group_);
            self.name_.clear();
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

    static void groupChanged(AvahiEntryGroup *group, AvahiEntryGroupState state, void *context)
    {
        auto &self = *static_cast<Worker *>(context);
        if (state == AVAHI_ENTRY_GROUP_COLLISION) {
            // Another service has this name: try the next one ("name #2").
            self.rename();
            self.publish(avahi_entry_group_get_client(group));
        }
    }

    Shared &shared_;
    AvahiSimplePoll *poll_ = nullptr;
    AvahiWatch *wakeWatch_ = nullptr;
    AvahiClient *client_ = nullptr;
    bool connected_ = false;
    bool reconnect_ = false;
    std::vector<std::shared_ptr<Query>> active_;
    std::optional<std::pair<std::string, std::uint16_t>> announced_;
    AvahiEntryGroup *group_ = nullptr;
    std::string name_; // of the announced service; the host's unless it collided
};
} // namespace

AvahiConnection::AvahiConnection() : shared_(std::make_shared<Shared>())
{
    try {
        if (shared_->wakeFd >= 0) {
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
