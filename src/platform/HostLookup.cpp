#include "HostLookup.h"

#include "Ipv4.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

std::optional<QString> lookupHostAddress(const QString &name)
{
    if (name.isEmpty() || name.contains(QChar(0)))
        return std::nullopt;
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
