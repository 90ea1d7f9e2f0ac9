#pragma once

#include "AvahiConnection.h"
#include "NetworkProvider.h"

// DNS-SD through the Avahi daemon, asked over the program's one connection. Domains: "local"
// first (the daemon never reports it), then the browse domains the daemon reports. Computers of
// a domain: the host names behind the `_workstation._tcp` and `_quillbeacon._udp` services
// there, each once, in the order found; those with the second run this program. With no daemon
// every list is empty at once.
class AvahiNetwork : public NetworkProvider {
public:
    explicit AvahiNetwork(std::shared_ptr<AvahiConnection> connection);

    QStringList domains(NetworkDeadline deadline) override;
    NetworkComputers computers(const QString &domain, NetworkDeadline deadline) override;
    // The same computers, each with the service types it announced.
    std::vector<AnnouncingComputer> announcingComputers(const QString &domain,
                                                        NetworkDeadline deadline);

    static const QStringList ServiceTypes;

private:
    const std::shared_ptr<AvahiConnection> connection_;
};
