#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

// The messages of a WS-Discovery scan for computers, written and read: a Probe for devices, a
// Resolve for an endpoint whose match gave no transport address, and a WS-Transfer Get of the
// device's metadata over HTTP, which names the computer and its workgroup or domain.
//
// Everything read here comes from the network and is untrusted: each reader takes bounded
// input, refuses a document type declaration (and with it every entity but XML's own five),
// stops past a nesting depth or a count of elements, and gives nothing rather than part of a
// malformed message.
namespace wsd {

// SOAP-over-UDP allows a datagram of 64 KiB; real matches are about 1.3 KiB.
inline constexpr qsizetype MaxDatagramSize = 32 * 1024;
// A metadata response, headers and body; real ones are about 2.5 KiB.
inline constexpr qsizetype MaxHttpResponseSize = 128 * 1024;
// Beyond these an endpoint address or a transport address is not taken.
inline constexpr qsizetype MaxEndpointLength = 1024;
inline constexpr qsizetype MaxXAddrLength = 1024;

QString newMessageId();
QByteArray probeMessage(const QString &messageId);
QByteArray resolveMessage(const QString &messageId, const QString &endpoint);
QByteArray getMessage(const QString &messageId, const QString &endpoint);

// The header fields that decide whether a datagram is worth parsing, found by a plain search
// of its bytes: the text of the first MessageID and RelatesTo elements. A datagram without
// both is no answer to anything. What passes is parsed in full, and checked again, after.
struct Glance {
    QByteArray messageId;
    QByteArray relatesTo;
};
std::optional<Glance> glance(QByteArrayView datagram);

enum class MatchKind { Probe, Resolve };

// One ProbeMatch or ResolveMatch: the device's endpoint address (an opaque URI) and the
// transport addresses it gave, if any.
struct Match {
    QString endpoint;
    QStringList xaddrs;

    friend bool operator==(const Match &, const Match &) = default;
};

// The matches of a ProbeMatches or ResolveMatches message that answers the message
// `relatesTo`; empty for any other message, and for a malformed one.
std::vector<Match> parseMatches(QByteArrayView datagram, MatchKind kind, QStringView relatesTo);

enum class Membership { Domain, Workgroup, NotJoined };

// The computer a device's metadata names: "NAME/Domain:DOM", "NAME\Workgroup:WG" or
// "NAME\NotJoined" (either slash). `group` is the domain's or workgroup's name, or "NotJoined".
struct Computer {
    QString name;
    QString group;
    Membership membership = Membership::Workgroup;

    friend bool operator==(const Computer &, const Computer &) = default;
};
std::optional<Computer> parseComputer(QStringView text);

// The computer named in a GetResponse's metadata (its Relationship's Host).
std::optional<Computer> parseMetadata(QByteArrayView xml);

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
