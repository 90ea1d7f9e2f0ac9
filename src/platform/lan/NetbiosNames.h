// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Deadline.h"
#include "platform/net/Ipv4.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

// NetBIOS name queries (RFC 1002), broadcast on the segment as Windows and Samba resolve the
// names of an SMB browse list: most Linux systems resolve such a name only through this, and
// their C library does not ask it (nsswitch has no "wins").
//
// An answer comes from the network and is untrusted: it is read bounded, and taken only when it
// answers a query of ours by its transaction and names the very name asked for.
namespace netbios {

// Beyond this many bytes (upper-cased, in Latin-1) a name is no NetBIOS name.
inline constexpr qsizetype MaxNameLength = 15;
inline constexpr std::uint8_t ServerSuffix = 0x20; // the name of an SMB server

// The name's first-level encoding (32 letters) for `suffix`; empty when it cannot be one.
QByteArray encodedName(const QString &name, std::uint8_t suffix);
// A broadcast query for the name's addresses.
QByteArray nameQuery(std::uint16_t transaction, const QByteArray &encoded);

// The first address of a positive answer to `transaction` for `encoded` that can be one other
// computer's: not a group (multicast, `broadcasts`, the segments' broadcast addresses), not this
// machine's loopback, not reserved. Nothing for any other datagram.
std::optional<std::uint32_t> answeredAddress(QByteArrayView datagram, std::uint16_t transaction,
                                             const QByteArray &encoded,
                                             const std::vector<std::uint32_t> &broadcasts = {});

struct Settings {
    // Where the queries go: the interfaces' broadcast addresses when empty; a test names its own.
    std::vector<std::uint32_t> destinations;
    std::uint16_t port = 137;
};
inline constexpr std::chrono::milliseconds QueryRepeat{250};
inline constexpr int QueriesPerName = 3;
// Names asked at once at most; those after them are not asked.
inline constexpr qsizetype MaxNames = 256;

// Each name's address as a server (<20>), in the order of `names` (nothing where no answer came),
// asked all at once, again for those unanswered after QueryRepeat, and waited for until every one
// is answered or `deadline`.
std::vector<std::optional<std::uint32_t>> resolveNames(const QStringList &names, Deadline deadline,
                                                       const Settings &settings = {});

} // namespace netbios
