// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AvahiConnection.h"
#include "platform/net/Ipv4.h"

#include <memory>

// Announces this copy to its peers' pickers: a `_quillbeacon._udp` DNS-SD service for the UDP
// server at `server`, named after the host, for as long as the object lives. Silent and never
// waiting: without an Avahi daemon nothing happens; a daemon that restarts gets the service
// again. A server bound to the loopback address cannot be reached by peers and is not announced.
class ServiceAnnouncer {
public:
    ServiceAnnouncer(std::shared_ptr<AvahiConnection> connection, Ipv4Endpoint server);
    ~ServiceAnnouncer();
    ServiceAnnouncer(const ServiceAnnouncer &) = delete;
    ServiceAnnouncer &operator=(const ServiceAnnouncer &) = delete;

    static constexpr const char *ServiceType = "_quillbeacon._udp";

private:
    std::shared_ptr<AvahiConnection> connection_; // none when not announced
};
