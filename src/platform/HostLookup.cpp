#include "HostLookup.h"

#include "AvahiConnection.h"
#include "Deadline.h"
#include "Ipv4.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace {
// How long the mDNS answer for a name may take.
constexpr std::chrono::seconds MdnsLookupBound{3};

bool isMdnsName(const QString &name)
{
    return name.endsWith(QLatin1String(".local"), Qt::CaseInsensitive) ||
           name.endsWith(QLatin1String(".local."), Qt::CaseInsensitive);
}

std::optional<QString> systemLookup(const QString &name)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo *found = nullptr;
    if (::getaddrinfo(name.toUtf8().constData(), nullptr, &hints, &found) != 0 || !found)
        return std::nullopt;
    const auto *address = reinterpret_cast<const sockaddr_in *>(found->ai_addr);
    QString dotted = dottedAddress(ntohl(address->sin_addr.s_addr));
    ::freeaddrinfo(found);
    return dotted;
}
} // namespace

// The computer picker offers mDNS names; without nss-mdns the system cannot resolve them, so
// the Avahi daemon is asked then.
std::optional<QString> lookupHostAddress(const QString &name, AvahiConnection *avahi)
{
    const Deadline giveUp = Deadline::in(MdnsLookupBound);
    if (name.isEmpty() || name.contains(QChar(0)))
        return std::nullopt;
    if (std::optional<QString> address = systemLookup(name))
        return address;
    if (avahi && isMdnsName(name))
        return avahi->resolveHostName(name, giveUp);
    return std::nullopt;
}

HostLookup systemHostLookup(std::shared_ptr<AvahiConnection> avahi)
{
    return [avahi = std::move(avahi)](const QString &name) {
        return lookupHostAddress(name, avahi.get());
    };
}
