#include "Ipv4.h"

#include <algorithm>
#include <arpa/inet.h>

QString dottedAddress(std::uint32_t address)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(address >> 24)
        .arg((address >> 16) & 0xff)
        .arg((address >> 8) & 0xff)
        .arg(address & 0xff);
}

QString endpointText(Ipv4Endpoint endpoint)
{
    return dottedAddress(endpoint.address) + u':' + QString::number(endpoint.port);
}

std::optional<std::uint32_t> parseDottedAddress(const QString &text)
{
    if (text.contains(QChar(0)))
        return std::nullopt;
    in_addr parsed{};
    if (inet_pton(AF_INET, text.toLatin1().constData(), &parsed) != 1)
        return std::nullopt;
    return ntohl(parsed.s_addr);
}

bool isPeerSource(std::uint32_t source, bool arrivedOnLoopback,
                  std::span<const std::uint32_t> broadcasts)
{
    const std::uint32_t firstByte = source >> 24;
    if (firstByte == 0 || (firstByte & 0xf0) == 0xe0 || source == BroadcastIpv4Address)
        return false; // 0.0.0.0/8, 224.0.0.0/4, 255.255.255.255
    if (firstByte == 127 && !arrivedOnLoopback)
        return false;
    return std::find(broadcasts.begin(), broadcasts.end(), source) == broadcasts.end();
}
