/*
 * Passes each question, with its deadline, to the shared connection and reduces the service types
 * a computer announced to a single flag.
 */
#include "AvahiNetwork.h"

#include "ServiceAnnouncer.h"

// computers() looks for the second type among the results, so dropping it here would leave every
// flag false.
const QStringList AvahiNetwork::ServiceTypes{QStringLiteral("_workstation._tcp"),
                                             QString::fromLatin1(ServiceAnnouncer::ServiceType)};

AvahiNetwork::AvahiNetwork(std::shared_ptr<AvahiConnection> connection)
    : connection_(std::move(connection))
{}

QStringList AvahiNetwork::domains(NetworkDeadline deadline)
{
    return connection_->domains(deadline);
}

NetworkComputers AvahiNetwork::computers(const QString &domain, NetworkDeadline deadline)
{
    const QString program = QString::fromLatin1(ServiceAnnouncer::ServiceType);
    NetworkComputers found;
    // The comparison is case-sensitive; a computer found only through `_workstation._tcp` is still
    // listed, with false.
    for (const AnnouncingComputer &computer : announcingComputers(domain, deadline))
        found.push_back({computer.hostName, computer.serviceTypes.contains(program)});
    return found;
}

std::vector<AnnouncingComputer> AvahiNetwork::announcingComputers(const QString &domain,
                                                                  NetworkDeadline deadline)
{
    // An empty domain returns an empty list without asking the daemon.
    return connection_->computers(domain, ServiceTypes, deadline);
}
