#pragma once

#include "Ipv4.h"

#include <memory>

// Announces this copy to its peers' pickers: a `_quillbeacon._udp` DNS-SD service for the UDP
// server at `server`, named after the host, for as long as the object lives. Silent: without an
// Avahi daemon nothing happens; a daemon that restarts gets the service again. A server bound
// to the loopback address cannot be reached by peers and is not announced.
class ServiceAnnouncer {
public:
    explicit ServiceAnnouncer(Ipv4Endpoint server);
    ~ServiceAnnouncer();
    ServiceAnnouncer(const ServiceAnnouncer &) = delete;
    ServiceAnnouncer &operator=(const ServiceAnnouncer &) = delete;

    static constexpr const char *ServiceType = "_quillbeacon._udp";

private:
    struct Avahi;
    std::unique_ptr<Avahi> avahi_;
};
