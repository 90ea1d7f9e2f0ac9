#pragma once

#include "NetworkProvider.h"

#include <optional>

// DNS-SD through the Avahi daemon. Domains: "local" first (the daemon never reports it), then
// the browse domains the daemon reports. Computers of a domain: the host names behind the
// `_workstation._tcp` and `_quillbeacon._udp` services there, each once, in the order found.
// With no daemon every list is empty at once.
class AvahiNetwork : public NetworkProvider {
public:
    QStringList domains(NetworkDeadline deadline) override;
    QStringList computers(const QString &domain, NetworkDeadline deadline) override;
};

// The first IPv4 address of an mDNS host name ("host.local") as dotted text, asked of the
// Avahi daemon; nothing when there is no daemon, no such host, or no answer by the deadline.
std::optional<QString> resolveAvahiHostName(const QString &name, NetworkDeadline deadline);
