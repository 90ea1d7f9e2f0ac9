// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ipv4.h"

#include <QList>
#include <algorithm>
#include <arpa/inet.h>

// Converts IPv4 addresses between text and host-order numbers, sorts typed host text into forms,
// and judges whether a source address can be a peer's. hostTextForm tries the strict four-part
// decimal form first, then looser numeric forms, then IPv6, and returns a default result for the
// rest. The functions share no state.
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

namespace {

bool isDigit(QChar c)
{
    // ASCII digits only: QChar::isDigit would also take those of other scripts, for which the
    // subtraction of '0' gives no digit value.
    return c >= u'0' && c <= u'9';
}

// Four parts of decimal digits, each at most 255, leading zeros allowed.
std::optional<std::uint32_t> parseDecimalQuad(QStringView text)
{
    std::uint32_t address = 0;
    int parts = 0;
    for (QStringView part : text.split(u'.')) {
        if (++parts > 4 || part.isEmpty())
            return std::nullopt;
        std::uint32_t value = 0;
        for (const QChar c : part) {
            if (!isDigit(c))
                return std::nullopt;
            // Tested after each digit, so the value never exceeds 2559 (255 * 10 + 9) and cannot
            // overflow, however many digits follow. "010" reads as 10, not as octal 8.
            value = value * 10 + std::uint32_t(c.unicode() - u'0');
            if (value > 255)
                return std::nullopt;
        }
        address = (address << 8) | value;
    }
    if (parts != 4)
        return std::nullopt;
    return address;
}

// A part as inet_aton reads one: decimal, octal with a leading 0, hexadecimal after 0x.
bool isNumericPart(QStringView part)
{
    // Only the shape is judged, not the value: "0x" alone passes, because all_of holds for an
    // empty range.
    if (part.startsWith(u"0x", Qt::CaseInsensitive))
        return std::all_of(part.begin() + 2, part.end(), [](QChar c) {
            return isDigit(c) || QStringView(u"abcdefABCDEF").contains(c);
        });
    return !part.isEmpty() && std::all_of(part.begin(), part.end(), isDigit);
}

bool isIpv6Literal(QString text)
{
    if (text.startsWith(u'[') && text.endsWith(u']'))
        text = text.sliced(1, text.size() - 2);
    if (!text.contains(u':'))
        return false;
    // inet_pton takes no zone, so "fe80::1%eth0" is tested as "fe80::1".
    if (const qsizetype zone = text.indexOf(u'%'); zone > 0)
        text.truncate(zone);
    in6_addr parsed{};
    return inet_pton(AF_INET6, text.toLatin1().constData(), &parsed) == 1;
}

} // namespace

HostTextForm hostTextForm(const QString &text)
{
    if (text.contains(QChar(0)))
        return {};
    if (const std::optional<std::uint32_t> address = parseDecimalQuad(text))
        return {HostForm::Address, *address};
    const QList<QStringView> parts = QStringView(text).split(u'.');
    // A name's last label is never all digits, so a trailing dot or an empty part changes
    // nothing: it is still a mistyped address.
    const bool numeric =
        !text.isEmpty() &&
        std::all_of(parts.begin(), parts.end(),
                    [](QStringView part) { return part.isEmpty() || isNumericPart(part); }) &&
        std::any_of(parts.begin(), parts.end(), [](QStringView part) { return !part.isEmpty(); });
    if (numeric)
        return {HostForm::OtherNumericForm};
    if (isIpv6Literal(text))
        return {HostForm::Ipv6Address};
    return {};
}

bool isPeerSource(std::uint32_t source, bool arrivedOnLoopback,
                  std::span<const std::uint32_t> broadcasts)
{
    const std::uint32_t firstByte = source >> 24;
    // The mask keeps the top four bits, so first bytes 224 to 239 match: 239 is 0xef, which gives
    // 0xe0.
    if (firstByte == 0 || (firstByte & 0xf0) == 0xe0 || source == BroadcastIpv4Address)
        return false; // 0.0.0.0/8, 224.0.0.0/4, 255.255.255.255
    if (firstByte == 127 && !arrivedOnLoopback)
        return false;
    return std::find(broadcasts.begin(), broadcasts.end(), source) == broadcasts.end();
}
