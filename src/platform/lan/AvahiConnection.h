// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Deadline.h"

#include <QString>
#include <QStringList>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// A computer that announces DNS-SD services in a domain: its host name, which of the service
// types asked for it announced there, in the order they were found, and whether one of them
// came from this computer itself.
struct AnnouncingComputer {
    QString hostName;
    QStringList serviceTypes;
    bool thisComputer = false;

    friend bool operator==(const AnnouncingComputer &, const AnnouncingComputer &) = default;
};

// The program's one connection to the Avahi daemon, for the whole run. Every call into the Avahi
// client library blocks on the D-Bus system bus, so the connection is made, used and ended on a
// thread of its own, and callers only wait for answers, never longer than their deadline. A
// question gets nothing at once when there is no bus or no daemon, and also while the
// connection's thread is still stuck in a call that an earlier question gave up waiting for:
// a bus or a daemon that does not answer holds up nobody, and stuck work never piles up.
class AvahiConnection {
public:
    // What close() waits for the connection's thread at most.
    static constexpr std::chrono::milliseconds CloseBound{500};

    // Later: the connection's thread starts only with start(), so that its owner can first
    // finish what must happen before another thread runs (such as setting the environment,
    // which the thread reads).
    enum class Start { Now, Later };
    explicit AvahiConnection(Start when = Start::Now); // starts connecting and returns at once
    void start();                                      // once; later calls do nothing
    ~AvahiConnection();
    AvahiConnection(const AvahiConnection &) = delete;
    AvahiConnection &operator=(const AvahiConnection &) = delete;

    // Withdraws the announcement and ends the connection, waiting at most CloseBound; a thread
    // stuck in the library is left behind. Questions asked afterwards get nothing.
    void close();

    // The browse domains the daemon reports, "local" first (the daemon never reports it).
    QStringList domains(Deadline deadline);
    // The host that a service's name (of a type, in a domain) names, if it names one.
    using HostNamer = std::function<std::optional<QString>(
        const QString &service, const QString &type, const QString &domain)>;
    // The computers behind the services of `serviceTypes` in `domain`, each once, in the order
    // found, with what they announced. A service whose name `namer` reads as its host's is not
    // resolved; every other one is.
    std::vector<AnnouncingComputer> computers(const QString &domain,
                                              const QStringList &serviceTypes, Deadline deadline,
                                              HostNamer namer = {});
    // The first IPv4 address of an mDNS host name ("host.local") as dotted text.
    std::optional<QString> resolveHostName(const QString &name, Deadline deadline);

    // Announces a service of `type` on `port`, named after the host ("name #2" and so on while
    // another service has the name), until withdrawn; a daemon that restarts gets it again.
    // Returns at once; without a daemon nothing happens.
    void announce(const QString &type, std::uint16_t port);
    void withdraw();

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
    bool started_ = false;
};
