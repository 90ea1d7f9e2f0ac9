// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AvahiConnection.h"
#include "NetworkProvider.h"

// DNS-SD through the Avahi daemon, asked over the program's one connection. Domains: "local"
// first (the daemon never reports it), then the browse domains the daemon reports. Computers of
// a domain: the host names behind the `_workstation._tcp` and `_quillbeacon._udp` services
// there, each once, in the order found; those with the second run this program. A service is
// resolved only where its name does not say its host. With no daemon every list is empty at once.
class AvahiNetwork : public NetworkProvider {
public:
    explicit AvahiNetwork(std::shared_ptr<AvahiConnection> connection);

    QStringList domains(Deadline deadline) override;
    NetworkComputers computers(const QString &domain, Deadline deadline) override;
    const char *name() const override { return "DNS-SD (Avahi)"; }
    // The same computers, each with the service types it announced.
    std::vector<AnnouncingComputer> announcingComputers(const QString &domain, Deadline deadline);

    // Made afresh for each call: a list that the end of the program destroys could go from
    // under a listing that outlives the window.
    static QStringList serviceTypes();

    // The host that a service's name names in "local", where the name is a host name that the
    // service type is known to carry: this program's service is named after its host, and
    // Avahi's workstation service "host [link address]". Nothing for every other name, such as
    // one renamed after a collision ("host #2"): such a service must be resolved.
    static std::optional<QString> hostNamedBy(const QString &service, const QString &type,
                                              const QString &domain);

private:
    const std::shared_ptr<AvahiConnection> connection_;
};
