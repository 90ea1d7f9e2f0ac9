/*
 * Converts IPv4 addresses between host-order numbers and dotted text.
 */
#include "Ipv4.h"

#include <arpa/inet.h>

QString dottedAddress(std::uint32_t address)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(address >> 24)
        .arg((address >> 16) & 0xff)
        .arg((address >> 8) & 0xff)
        .arg(address & 0xff);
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
