// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The messages of a WS-Discovery scan for computers, written and read: a Probe for devices, a
// Resolve for an endpoint whose match gave no transport address, and a WS-Transfer Get of the
// device's metadata (over HTTP, see WsdHttp.h), which names the computer and its workgroup or
// domain.
//
// Everything read here comes from the network and is untrusted: each reader takes bounded
// input, refuses a document type declaration (and with it every entity but XML's own five),
// stops past a nesting depth or a count of elements, and gives nothing rather than part of a
// malformed message.
namespace wsd {

// SOAP-over-UDP allows a datagram of 64 KiB; real matches are about 1.3 KiB.
inline constexpr qsizetype MaxDatagramSize = 32 * 1024;
// Beyond this an endpoint address is not taken.
inline constexpr qsizetype MaxEndpointLength = 1024;

QString newMessageId();
// A Probe for computers (wsdp:Device pub:Computer), as Windows answers one; or, with `anyDevice`,
// for every device, the only Probe that some responders answer (wsdd 0.7, which Samba servers
// run): a scan reads its matches by their types (Match::notComputer).
QByteArray probeMessage(const QString &messageId, bool anyDevice = false);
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
    // The match names its types, and pub:Computer is not among them: a printer, a scanner.
    bool notComputer = false;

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

} // namespace wsd
