#include "AvahiNetwork.h"

#include "ServiceAnnouncer.h"

const QStringList AvahiNetwork::ServiceTypes{QStringLiteral("_workstation._tcp"),
                                             QString::fromLatin1(ServiceAnnouncer::ServiceType)};

AvahiNetwork::AvahiNetwork(std::shared_ptr<AvahiConnection> connection)
    : connection_(std::move(connection))
{}

QStringList AvahiNetwork::domains(NetworkDeadline deadline)
{
    return connection_->domains(deadline);
}

QStringList AvahiNetwork::computers(const QString &domain, NetworkDeadline deadline)
{
    QStringList names;
    for (const AnnouncingComputer &computer : announcingComputers(domain, deadline))
        names << computer.hostName;
    return names;
}

std::vector<AnnouncingComputer> AvahiNetwork::announcingComputers(const QString &domain,
                                                                  NetworkDeadline deadline)
{
    return connection_->computers(domain, ServiceTypes, deadline);
}
