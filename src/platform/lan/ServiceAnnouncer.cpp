// SPDX-License-Identifier: GPL-3.0-or-later
#include "ServiceAnnouncer.h"

// Announces on construction and withdraws on destruction; `connection_` is set only when there was
// an announcement, so the destructor otherwise does nothing.
ServiceAnnouncer::ServiceAnnouncer(std::shared_ptr<AvahiConnection> connection, Ipv4Endpoint server)
{
    if (!connection || server.address == LoopbackIpv4Address)
        return;
    connection_ = std::move(connection);
    connection_->announce(QString::fromLatin1(ServiceType), server.port);
}

ServiceAnnouncer::~ServiceAnnouncer()
{
    if (connection_)
        connection_->withdraw();
}
