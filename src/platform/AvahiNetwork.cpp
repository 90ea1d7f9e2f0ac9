#include "AvahiNetwork.h"

#include "Ipv4.h"

#include <algorithm>
#include <arpa/inet.h>
#include <avahi-client/client.h>
#include <avahi-client/lookup.h>
#include <avahi-common/error.h>
#include <avahi-common/simple-watch.h>
#include <set>

namespace {
using Clock = std::chrono::steady_clock;

constexpr auto ServiceTypes = {"_workstation._tcp", "_quillbeacon._udp"};

// One connection to the daemon with a poll loop of its own, used by one thread for one
// question. Without a daemon it is not connected and every run ends at once.
class AvahiSession {
public:
    AvahiSession()
    {
        poll_ = avahi_simple_poll_new();
        if (!poll_)
            return;
        int error = 0;
        // No AVAHI_CLIENT_NO_FAIL: without a daemon this fails at once instead of waiting.
        client_ = avahi_client_new(avahi_simple_poll_get(poll_), AvahiClientFlags(0), nullptr,
                                   nullptr, &error);
    }
    ~AvahiSession()
    {
        if (client_)
            avahi_client_free(client_); // also frees the browsers and resolvers made on it
        if (poll_)
            avahi_simple_poll_free(poll_);
    }
    AvahiSession(const AvahiSession &) = delete;
    AvahiSession &operator=(const AvahiSession &) = delete;

    AvahiClient *client() const { return client_; }

    // Runs the daemon's callbacks until `done` holds or the deadline passes.
    template <typename Done> void runUntil(Done done, NetworkDeadline deadline)
    {
        while (client_ && !done()) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0)
                return;
            if (avahi_simple_poll_iterate(poll_, int(std::min<long long>(left.count(), 100))) != 0)
                return;
        }
    }

private:
    AvahiSimplePoll *poll_ = nullptr;
    AvahiClient *client_ = nullptr;
};

struct DomainBrowse {
    QStringList found{QStringLiteral("local")};
    bool finished = false;
};

void domainFound(AvahiDomainBrowser *, AvahiIfIndex, AvahiProtocol, AvahiBrowserEvent event,
                 const char *domain, AvahiLookupResultFlags, void *context)
{
    auto &browse = *static_cast<DomainBrowse *>(context);
    if (event == AVAHI_BROWSER_NEW && domain) {
        // Reported once per interface: a domain is listed once.
        const QString name = QString::fromUtf8(domain);
        if (!browse.found.contains(name, Qt::CaseInsensitive))
            browse.found << name;
    } else if (event == AVAHI_BROWSER_ALL_FOR_NOW || event == AVAHI_BROWSER_FAILURE) {
        browse.finished = true;
    }
}

// The services of one domain, in the order found, each waiting for its host name.
struct ComputerBrowse {
    struct Service {
        std::optional<QString> host;
        bool resolving = true;
    };
    AvahiClient *client = nullptr;
    std::vector<std::unique_ptr<Service>> services;
    std::set<AvahiServiceBrowser *> browsing; // yet to report all they have for now

    bool finished() const
    {
        return browsing.empty() && std::none_of(services.begin(), services.end(),
                                                [](const auto &s) { return s->resolving; });
    }
    QStringList hosts() const
    {
        QStringList names;
        for (const auto &service : services)
            if (service->host && !names.contains(*service->host, Qt::CaseInsensitive))
                names << *service->host;
        return names;
    }
};

void serviceResolved(AvahiServiceResolver *resolver, AvahiIfIndex, AvahiProtocol,
                     AvahiResolverEvent event, const char *, const char *, const char *,
                     const char *hostName, const AvahiAddress *, uint16_t, AvahiStringList *,
                     AvahiLookupResultFlags, void *context)
{
    auto &service = *static_cast<ComputerBrowse::Service *>(context);
    if (event == AVAHI_RESOLVER_FOUND && hostName && *hostName)
        service.host = QString::fromUtf8(hostName);
    service.resolving = false;
    avahi_service_resolver_free(resolver);
}

void serviceFound(AvahiServiceBrowser *browser, AvahiIfIndex interface, AvahiProtocol protocol,
                  AvahiBrowserEvent event, const char *name, const char *type, const char *domain,
                  AvahiLookupResultFlags, void *context)
{
    auto &browse = *static_cast<ComputerBrowse *>(context);
    if (event == AVAHI_BROWSER_NEW) {
        auto service = std::make_unique<ComputerBrowse::Service>();
        // Only the host name is wanted; the address is looked up when a message is sent.
        if (avahi_service_resolver_new(
                browse.client, interface, protocol, name, type, domain, AVAHI_PROTO_INET,
                AvahiLookupFlags(AVAHI_LOOKUP_NO_TXT | AVAHI_LOOKUP_NO_ADDRESS), serviceResolved,
                service.get()))
            browse.services.push_back(std::move(service));
    } else if (event == AVAHI_BROWSER_ALL_FOR_NOW || event == AVAHI_BROWSER_FAILURE) {
        browse.browsing.erase(browser);
    }
}

struct HostResolve {
    std::optional<QString> address;
    bool finished = false;
};

void hostResolved(AvahiHostNameResolver *, AvahiIfIndex, AvahiProtocol, AvahiResolverEvent event,
                  const char *, const AvahiAddress *address, AvahiLookupResultFlags, void *context)
{
    auto &resolve = *static_cast<HostResolve *>(context);
    if (event == AVAHI_RESOLVER_FOUND && address && address->proto == AVAHI_PROTO_INET)
        resolve.address = dottedAddress(ntohl(address->data.ipv4.address));
    resolve.finished = true;
}
} // namespace

QStringList AvahiNetwork::domains(NetworkDeadline deadline)
{
    AvahiSession session;
    if (!session.client())
        return {};
    DomainBrowse browse;
    if (!avahi_domain_browser_new(session.client(), AVAHI_IF_UNSPEC, AVAHI_PROTO_INET, nullptr,
                                  AVAHI_DOMAIN_BROWSER_BROWSE, AvahiLookupFlags(0), domainFound,
                                  &browse))
        return browse.found;
    session.runUntil([&] { return browse.finished; }, deadline);
    return browse.found;
}

QStringList AvahiNetwork::computers(const QString &domain, NetworkDeadline deadline)
{
    AvahiSession session;
    if (!session.client() || domain.isEmpty())
        return {};
    ComputerBrowse browse;
    browse.client = session.client();
    const QByteArray domainName = domain.toUtf8();
    for (const char *type : ServiceTypes)
        if (AvahiServiceBrowser *browser = avahi_service_browser_new(
                session.client(), AVAHI_IF_UNSPEC, AVAHI_PROTO_INET, type, domainName.constData(),
                AvahiLookupFlags(0), serviceFound, &browse))
            browse.browsing.insert(browser);
    session.runUntil([&] { return browse.finished(); }, deadline);
    return browse.hosts();
}

std::optional<QString> resolveAvahiHostName(const QString &name, NetworkDeadline deadline)
{
    AvahiSession session;
    if (!session.client())
        return std::nullopt;
    HostResolve resolve;
    if (!avahi_host_name_resolver_new(session.client(), AVAHI_IF_UNSPEC, AVAHI_PROTO_INET,
                                      name.toUtf8().constData(), AVAHI_PROTO_INET,
                                      AvahiLookupFlags(0), hostResolved, &resolve))
        return std::nullopt;
    session.runUntil([&] { return resolve.finished; }, deadline);
    return resolve.address;
}
