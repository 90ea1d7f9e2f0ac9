// SPDX-License-Identifier: GPL-3.0-or-later
#include "AvahiNetwork.h"

#include "ServiceAnnouncer.h"

#include <algorithm>

namespace {
// Nothing here is destroyed at exit: the names are read by listings that may outlive main().
constexpr QLatin1StringView WorkstationType("_workstation._tcp");
constexpr QLatin1StringView LocalDomain("local");

bool isLetterOrDigit(QChar c)
{
    const char16_t u = c.unicode();
    // ASCII only: QChar's own letter test would also accept letters such as "é".
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

bool isHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}

// One label of a host name: letters, digits and inner hyphens. A name of any other form is
// resolved instead.
bool isHostLabel(QStringView name)
{
    // The empty test comes first because front() and back() need a character. 63 is the longest
    // label DNS allows.
    return !name.isEmpty() && name.size() <= 63 && isLetterOrDigit(name.front()) &&
           isLetterOrDigit(name.back()) && std::all_of(name.begin(), name.end(), [](QChar c) {
               return isLetterOrDigit(c) || c == u'-';
           });
}

// A link address as Avahi writes it: pairs of hexadecimal digits joined by colons.
bool isLinkAddress(QStringView text)
{
    // n pairs take 3n - 1 characters, so the length leaves 2 when divided by 3: six pairs make 17.
    // At least two pairs are required.
    if (text.size() < 5 || text.size() % 3 != 2)
        return false;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (i % 3 == 2 ? text[i] != u':' : !isHexDigit(text[i]))
            return false;
    return true;
}
} // namespace

QStringList AvahiNetwork::serviceTypes()
{
    return {WorkstationType, QString::fromLatin1(ServiceAnnouncer::ServiceType)};
}

std::optional<QString> AvahiNetwork::hostNamedBy(const QString &service, const QString &type,
                                                 const QString &domain)
{
    if (domain.compare(LocalDomain, Qt::CaseInsensitive) != 0)
        return std::nullopt; // elsewhere a service may live on any host
    QStringView host;
    if (type.compare(QLatin1String(ServiceAnnouncer::ServiceType), Qt::CaseInsensitive) == 0) {
        host = service;
    } else if (type.compare(WorkstationType, Qt::CaseInsensitive) == 0) {
        const qsizetype open = service.indexOf(QLatin1String(" ["));
        // Cuts out what stands between " [" and "]": in "pc [00:11]", open is 2 and the size 10,
        // so 5 characters from index 4. The test for "]" also keeps that length from going
        // negative.
        if (open < 0 || !service.endsWith(u']') ||
            !isLinkAddress(QStringView(service).sliced(open + 2, service.size() - open - 3)))
            return std::nullopt;
        host = QStringView(service).first(open);
    }
    if (!isHostLabel(host))
        return std::nullopt;
    return host.toString() + u'.' + domain;
}

AvahiNetwork::AvahiNetwork(std::shared_ptr<AvahiConnection> connection)
    : connection_(std::move(connection))
{}

QStringList AvahiNetwork::domains(Deadline deadline)
{
    return connection_->domains(deadline);
}

NetworkComputers AvahiNetwork::computers(const QString &domain, Deadline deadline)
{
    const QString program = QString::fromLatin1(ServiceAnnouncer::ServiceType);
    NetworkComputers found;
    for (const AnnouncingComputer &computer : announcingComputers(domain, deadline))
        found.push_back({computer.hostName, computer.serviceTypes.contains(program)});
    return found;
}

std::vector<AnnouncingComputer> AvahiNetwork::announcingComputers(const QString &domain,
                                                                  Deadline deadline)
{
    return connection_->computers(domain, serviceTypes(), deadline, &AvahiNetwork::hostNamedBy);
}
