// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>
#include <cstdint>
#include <optional>

// The HTTP of a WS-Discovery scan's Get: where to send it, the request, and the response, read
// bounded. A response comes from the network and is untrusted: it is taken whole or not at all.
namespace wsd {

// A metadata response, headers and body; real ones are about 2.5 KiB.
inline constexpr qsizetype MaxHttpResponseSize = 128 * 1024;
// Beyond this a transport address is not taken.
inline constexpr qsizetype MaxXAddrLength = 1024;

// Where to send the Get: the answering address, and the port and path of the transport address
// on it (or, where none is on it, of the first HTTP one). Nothing when no transport address is
// plain HTTP with a path that can go into a request line as it stands.
struct Target {
    std::uint32_t address = 0; // host byte order
    std::uint16_t port = 0;
    QByteArray path;

    friend bool operator==(const Target &, const Target &) = default;
};
std::optional<Target> chooseTarget(const QStringList &xaddrs, std::uint32_t answeredFrom);

QByteArray httpRequest(const Target &target, const QByteArray &body);

// The body of a complete HTTP response with status 200 (by Content-Length, chunks or the
// connection's end, as `closed` says it has ended); nothing for any other status, redirects
// included, for an incomplete or malformed one, or beyond MaxHttpResponseSize.
enum class HttpState { Incomplete, Done, Failed };
struct HttpResult {
    HttpState state = HttpState::Incomplete;
    QByteArray body;
};
HttpResult httpResponse(QByteArrayView received, bool closed);

} // namespace wsd
