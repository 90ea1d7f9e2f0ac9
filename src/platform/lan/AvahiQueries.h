// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The questions that the Avahi connection's thread asks the daemon: the browse domains, the
// computers behind the services of some types in a domain, and a host name's address. Only
// AvahiConnection.cpp uses them.

#include "AvahiConnection.h"
#include "DnsName.h"
#include "platform/net/Ipv4.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <arpa/inet.h>
#include <avahi-client/client.h>
#include <avahi-client/lookup.h>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace AvahiQueries {

// Where the questions' answers are told: the lock that guards them, and the askers' wake-up.
struct AnswerBoard {
    std::mutex mutex;
    std::condition_variable changed;
};

// One question to the daemon. Started, and released once answered or abandoned, on the
// connection's thread; the daemon's answers come there too, through the callbacks. The flags
// and the answer are guarded by the shared mutex.
class Query {
public:
    explicit Query(AnswerBoard &shared) : shared_(shared) {}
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

    AnswerBoard &shared_;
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
                const QString name = unescapedDnsName(domain);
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

    ComputerQuery(AnswerBoard &shared, const QString &domain, const QStringList &types,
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
            known->thisComputer = known->thisComputer || service->local;
        }
        return computers;
    }

private:
    struct Service {
        ComputerQuery *query = nullptr;
        QString type;
        std::optional<QString> host;
        bool local = false;                       // announced by this computer
        AvahiServiceResolver *resolver = nullptr; // the connection's thread's alone
    };

    bool finished() const
    {
        return browsing_ == 0 && std::none_of(services_.begin(), services_.end(),
                                              [](const auto &s) { return s->resolver; });
    }

    static void serviceFound(AvahiServiceBrowser *, AvahiIfIndex interface, AvahiProtocol protocol,
                             AvahiBrowserEvent event, const char *name, const char *type,
                             const char *domain, AvahiLookupResultFlags flags, void *context)
    {
        auto &self = *static_cast<ComputerQuery *>(context);
        if (event == AVAHI_BROWSER_NEW) {
            auto service = std::make_unique<Service>();
            service->query = &self;
            service->type = QString::fromUtf8(type);
            service->local = (flags & (AVAHI_LOOKUP_RESULT_LOCAL | AVAHI_LOOKUP_RESULT_OUR_OWN));
            // Resolving costs a call to the daemon, and on a busy segment a query that the
            // computer behind the service answers to every computer there: a name that already
            // names its host is taken at its word.
            if (self.namer_)
                service->host =
                    self.namer_(QString::fromUtf8(name), service->type, unescapedDnsName(domain));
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
                service.host = unescapedDnsName(hostName);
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

    HostQuery(AnswerBoard &shared, const QString &name) : Query(shared), name_(name.toUtf8()) {}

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

} // namespace AvahiQueries
