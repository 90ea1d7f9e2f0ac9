// SPDX-License-Identifier: GPL-3.0-or-later
#include "WsdHttp.h"

#include "platform/net/Ipv4.h"

#include <QList>
#include <QUrl>
#include <algorithm>
#include <charconv>

namespace wsd {
namespace {

// Holds for the headers alone: a peer that never ends them is given up after 16 KiB, not only at
// the limit for the whole response.
constexpr qsizetype MaxHeaderSize = 16 * 1024;

// A request line takes visible ASCII only: nothing a peer writes can end the line.
bool isRequestTarget(const QByteArray &path)
{
    return path.startsWith('/') && path.size() <= MaxXAddrLength &&
           std::all_of(path.begin(), path.end(), [](char c) { return c > 0x20 && c < 0x7f; });
}

// The digits have to fill the whole field: in base 16 "1a" gives 26, while "1a x" stops early and
// is refused. A number too large for the type comes back as an error and does not wrap round; a
// negative one is refused by the last test.
std::optional<qsizetype> parseSize(QByteArrayView digits, int base)
{
    digits = digits.trimmed();
    qsizetype value = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (digits.isEmpty() || error != std::errc() || end != digits.data() + digits.size() ||
        value < 0)
        return std::nullopt;
    return value;
}

HttpResult failed()
{
    return {HttpState::Failed, {}};
}

// A chunked body: complete, still incomplete, or malformed.
HttpResult dechunk(QByteArrayView data, bool closed)
{
    // Each call starts again at the first chunk, since httpResponse is handed all the bytes
    // received so far; a body that is still incomplete is thrown away and rebuilt by the next
    // call.
    QByteArray body;
    qsizetype at = 0;
    while (true) {
        const qsizetype lineEnd = data.indexOf("\r\n", at);
        // A size line may still be on its way, but only up to 64 bytes of it are waited for.
        if (lineEnd < 0)
            return closed || data.size() - at > 64 ? failed() : HttpResult{};
        QByteArrayView line = data.sliced(at, lineEnd - at);
        if (const qsizetype extension = line.indexOf(';'); extension >= 0)
            line = line.first(extension);
        const std::optional<qsizetype> size = parseSize(line, 16);
        // The limit also keeps the sums with *size below from overflowing.
        if (!size || *size > MaxHttpResponseSize)
            return failed();
        at = lineEnd + 2;
        // The chunk of size zero completes the body; trailer fields behind it are not read.
        if (*size == 0)
            return {HttpState::Done, body};
        // The 2 is the line break that closes each chunk. For "5\r\nhello\r\n0\r\n" the data
        // starts at 3, the next size line at 3 + 5 + 2 = 10, and the zero there ends the body
        // "hello".
        if (data.size() - at < *size + 2)
            return closed ? failed() : HttpResult{};
        body += data.sliced(at, *size);
        if (data.sliced(at + *size, 2) != "\r\n")
            return failed();
        at += *size + 2;
    }
}

} // namespace

// Addresses that cannot be used are passed over. The first usable one is remembered, but one that
// names the answering host wins as soon as it is met, even when it comes later in the list.
std::optional<Target> chooseTarget(const QStringList &xaddrs, std::uint32_t answeredFrom)
{
    std::optional<Target> first;
    for (const QString &xaddr : xaddrs) {
        if (xaddr.size() > MaxXAddrLength)
            continue;
        const QUrl url(xaddr, QUrl::StrictMode);
        if (!url.isValid() || url.scheme() != QLatin1String("http") || !url.userInfo().isEmpty())
            continue;
        // A URL without a port means 80; a port written as 0 is refused below.
        const int port = url.port(80);
        QByteArray path = url.path(QUrl::FullyEncoded).toLatin1();
        if (path.isEmpty())
            path = "/";
        if (url.hasQuery())
            path += '?' + url.query(QUrl::FullyEncoded).toLatin1();
        if (port <= 0 || port > 65535 || !isRequestTarget(path))
            continue;
        // Whatever host it names, the Get goes to the address that answered.
        Target target{answeredFrom, std::uint16_t(port), path};
        if (parseDottedAddress(url.host()) == answeredFrom)
            return target;
        if (!first)
            first = std::move(target);
    }
    return first;
}

// Expects a target from chooseTarget, which has checked the path; it is written into the request
// line unchanged. "Connection: close" asks the peer to end the connection after its answer, which
// is what completes a response that states no length.
QByteArray httpRequest(const Target &target, const QByteArray &body)
{
    return "POST " + target.path +
           " HTTP/1.1\r\nHost: " + dottedAddress(target.address).toLatin1() + ':' +
           QByteArray::number(target.port) +
           "\r\nContent-Type: application/soap+xml\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// Keeps nothing between calls: the caller passes everything received so far, again and again,
// until the state is no longer Incomplete.
HttpResult httpResponse(QByteArrayView received, bool closed)
{
    if (received.size() > MaxHttpResponseSize)
        return failed();
    const qsizetype headerEnd = received.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return closed || received.size() > MaxHeaderSize ? failed() : HttpResult{};
    if (headerEnd > MaxHeaderSize)
        return failed();
    const QList<QByteArrayView> lines = [&] {
        QList<QByteArrayView> split;
        qsizetype at = 0;
        while (at < headerEnd) {
            qsizetype end = received.indexOf("\r\n", at);
            if (end < 0 || end > headerEnd)
                end = headerEnd;
            split << received.sliced(at, end - at);
            at = end + 2;
        }
        return split;
    }();
    // "HTTP/1.x 200 ...": anything else, a redirect too, ends the exchange.
    const QByteArrayView status = lines.value(0);
    // The version and status fill 12 characters, so the test of the 13th refuses "HTTP/1.1 2000".
    // This also has to come before the loop over the fields: empty headers give an empty list,
    // which has no first line to skip.
    if (!(status.startsWith("HTTP/1.1 200") || status.startsWith("HTTP/1.0 200")) ||
        (status.size() > 12 && status[12] != ' '))
        return failed();
    std::optional<qsizetype> length;
    bool chunked = false;
    for (const QByteArrayView line : lines.sliced(1)) {
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            return failed();
        const QByteArray field = line.first(colon).trimmed().toByteArray().toLower();
        const QByteArrayView value = line.sliced(colon + 1).trimmed();
        if (field == "content-length") {
            length = parseSize(value, 10);
            if (!length)
                return failed();
        } else if (field == "transfer-encoding") {
            // Any other coding, "gzip, chunked" too, fails the response, since only plain chunks
            // can be undone here.
            chunked = value.compare("chunked", Qt::CaseInsensitive) == 0;
            if (!chunked)
                return failed();
        }
    }
    const QByteArrayView data = received.sliced(headerEnd + 4);
    // Chunks go before a Content-Length when both are given.
    if (chunked)
        return dechunk(data, closed);
    if (length) {
        if (*length > MaxHttpResponseSize)
            return failed();
        // Bytes beyond the stated length are ignored.
        if (data.size() >= *length)
            return {HttpState::Done, data.first(*length).toByteArray()};
        return closed ? failed() : HttpResult{};
    }
    // With neither a length nor chunks, only the end of the connection shows that the body is
    // complete.
    return closed ? HttpResult{HttpState::Done, data.toByteArray()} : HttpResult{};
}

} // namespace wsd
