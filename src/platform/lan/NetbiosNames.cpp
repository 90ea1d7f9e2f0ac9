// SPDX-License-Identifier: GPL-3.0-or-later
#include "NetbiosNames.h"

#include "platform/net/InterfaceAddresses.h"

#include <QHash>
#include <QRandomGenerator>
#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace netbios {
namespace {

// Turns names into NetBIOS queries, broadcasts them over one UDP socket and picks an IPv4 address
// out of the replies. resolveNames drives the rest: it encodes the names, gives each query its own
// transaction, then alternates between sending and reading until all are answered or time is up.
// The transaction leads a reply back to its query, and answeredAddress checks the record before an
// address is stored. Results are tied to the input by index, so a name that cannot be encoded
// keeps its empty slot.
constexpr std::uint16_t NbType = 0x0020;
constexpr std::uint16_t InternetClass = 0x0001;
constexpr qsizetype HeaderSize = 12;
constexpr qsizetype EncodedNameSize = 34; // length, 32 letters, the empty scope

// Big-endian. The casts keep a byte of 0x80 or more from being sign-extended where char is signed.
// The caller must have checked that `at + 1` is inside `bytes`.
std::uint16_t word(QByteArrayView bytes, qsizetype at)
{
    return std::uint16_t((std::uint8_t(bytes[at]) << 8) | std::uint8_t(bytes[at + 1]));
}

void appendWord(QByteArray &bytes, std::uint16_t value)
{
    bytes += char(value >> 8);
    bytes += char(value & 0xff);
}

QByteArray wireName(const QByteArray &encoded)
{
    return char(32) + encoded + char(0);
}

} // namespace

QByteArray encodedName(const QString &name, std::uint8_t suffix)
{
    const QString upper = name.toUpper();
    // Checked after upper-casing, which can change both length and range: "ß" becomes "SS", and
    // "ÿ" becomes U+0178, which Latin-1 cannot hold.
    if (upper.isEmpty() || upper.size() > MaxNameLength ||
        std::any_of(upper.begin(), upper.end(),
                    [](QChar c) { return c.unicode() < 0x20 || c.unicode() > 0xff; }))
        return {};
    // Fifteen bytes of name and the suffix as the sixteenth, which makes 32 letters at two for
    // each byte.
    QByteArray padded = upper.toLatin1().leftJustified(MaxNameLength, ' ');
    padded += char(suffix);
    QByteArray encoded;
    for (const char c : padded) {
        // One letter for each half of the byte, high half first: "F" (0x46) gives "EG", a padding
        // space (0x20) gives "CA".
        encoded += char('A' + (std::uint8_t(c) >> 4));
        encoded += char('A' + (std::uint8_t(c) & 0x0f));
    }
    return encoded;
}

QByteArray nameQuery(std::uint16_t transaction, const QByteArray &encoded)
{
    QByteArray query;
    appendWord(query, transaction);
    appendWord(query, 0x0110); // a query, recursion desired, broadcast
    appendWord(query, 1);      // one question
    appendWord(query, 0);
    appendWord(query, 0);
    appendWord(query, 0);
    query += wireName(encoded);
    appendWord(query, NbType);
    appendWord(query, InternetClass);
    return query;
}

std::optional<std::uint32_t> answeredAddress(QByteArrayView datagram, std::uint16_t transaction,
                                             const QByteArray &encoded,
                                             const std::vector<std::uint32_t> &broadcasts)
{
    // The size comes first: every header word read below relies on it.
    if (datagram.size() < HeaderSize || word(datagram, 0) != transaction)
        return std::nullopt;
    const std::uint16_t flags = word(datagram, 2);
    const bool response = flags & 0x8000;
    const int opcode = (flags >> 11) & 0x0f;
    const int rcode = flags & 0x0f;
    // The reply must carry no question and at least one answer, because the record is looked for
    // directly after the header. Flags of 0x8500, for example, pass: response bit set, opcode 0,
    // rcode 0.
    if (!response || opcode != 0 || rcode != 0 || word(datagram, 4) != 0 || word(datagram, 6) == 0)
        return std::nullopt;
    // The answer's record: the name asked for in full (answers carry no pointers to a question
    // they do not repeat), its type and class, a time to live, then the addresses.
    qsizetype at = HeaderSize;
    // The 10 bytes are type, class, time to live and length (2 + 2 + 4 + 2), so the fixed fields
    // below can be read without further checks.
    if (datagram.size() < at + EncodedNameSize + 10 ||
        datagram.sliced(at, EncodedNameSize) != wireName(encoded))
        return std::nullopt;
    at += EncodedNameSize;
    if (word(datagram, at) != NbType || word(datagram, at + 2) != InternetClass)
        return std::nullopt;
    at += 8; // type, class, time to live
    const qsizetype length = word(datagram, at);
    at += 2;
    // The length is the sender's claim, so it is held against the bytes received before the loop
    // relies on it.
    if (length < 6 || datagram.size() < at + length)
        return std::nullopt;
    // An entry is two bytes that are skipped and four of address. A remainder is ignored: a length
    // of 8 gives one entry.
    for (qsizetype entry = at; entry + 6 <= at + length; entry += 6) {
        const std::uint32_t address = (std::uint32_t(std::uint8_t(datagram[entry + 2])) << 24) |
                                      (std::uint32_t(std::uint8_t(datagram[entry + 3])) << 16) |
                                      (std::uint32_t(std::uint8_t(datagram[entry + 4])) << 8) |
                                      std::uint32_t(std::uint8_t(datagram[entry + 5]));
        const std::uint32_t first = address >> 24;
        if (first != 0 && first != 127 && first < 224 &&
            std::find(broadcasts.begin(), broadcasts.end(), address) == broadcasts.end())
            return address;
    }
    return std::nullopt;
}

std::vector<std::optional<std::uint32_t>> resolveNames(const QStringList &names, Deadline deadline,
                                                       const Settings &settings)
{
    std::vector<std::optional<std::uint32_t>> found(std::size_t(names.size()));
    // A query for each name as the server that a browse list says it is (<20>), for the first
    // MaxNames of them: each query is a broadcast that every computer on the segment reads.
    struct Query {
        std::size_t name;
        std::uint16_t transaction;
        QByteArray encoded;
    };
    std::vector<Query> queries;
    QHash<std::uint16_t, std::size_t> byTransaction;
    // Counts up from a random start and may wrap past 65535. With at most MaxNames queries no two
    // share a value.
    std::uint16_t transaction = std::uint16_t(QRandomGenerator::global()->generate());
    for (qsizetype i = 0; i < std::min<qsizetype>(names.size(), MaxNames); ++i)
        if (QByteArray encoded = encodedName(names[i], ServerSuffix); !encoded.isEmpty()) {
            // The size before the push is the index that the new query will have.
            byTransaction.insert(++transaction, queries.size());
            queries.push_back({std::size_t(i), transaction, std::move(encoded)});
        }
    const std::vector<std::uint32_t> broadcasts = interfaceAddresses().broadcast;
    const std::vector<std::uint32_t> &destinations =
        settings.destinations.empty() ? broadcasts : settings.destinations;
    // Returns before the socket is opened, so there is nothing to close.
    if (queries.empty() || destinations.empty())
        return found;
    // Non-blocking, so that the read loop ends when the queue is empty instead of hanging in recv.
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return found;
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);

    const auto unanswered = [&] {
        return std::any_of(queries.begin(), queries.end(),
                           [&](const Query &query) { return !found[query.name]; });
    };
    const auto start = Deadline::Clock::now();
    int sent = 0;
    while (unanswered() && !deadline.passed()) {
        // Rounds are due at 0, 250 and 500 ms from the start, not from the round before, so time
        // spent reading does not push them back.
        if (sent < QueriesPerName && Deadline::Clock::now() >= start + sent * QueryRepeat) {
            for (const Query &query : queries) {
                if (found[query.name])
                    continue;
                const QByteArray bytes = nameQuery(query.transaction, query.encoded);
                for (const std::uint32_t destination : destinations) {
                    sockaddr_in to{};
                    to.sin_family = AF_INET;
                    to.sin_port = htons(settings.port);
                    to.sin_addr.s_addr = htonl(destination);
                    ::sendto(fd, bytes.constData(), std::size_t(bytes.size()), 0,
                             reinterpret_cast<const sockaddr *>(&to), sizeof to);
                }
            }
            ++sent;
        }
        const auto nextQuery = start + sent * QueryRepeat;
        // After the last round only the deadline is left to wake for.
        const auto until =
            sent < QueriesPerName ? std::min(nextQuery, deadline.at()) : deadline.at();
        const auto wait =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - Deadline::Clock::now());
        pollfd readable{fd, POLLIN, 0};
        // The conversion to milliseconds rounds down: with 0.4 ms left, poll would get 0 and the
        // loop would spin, hence the one added.
        if (::poll(&readable, 1, int(std::max<std::int64_t>(0, wait.count()) + 1)) <= 0)
            continue;
        // Bounded, so that a flood cannot hold the loop past its deadline.
        for (int reads = 0; reads < 256; ++reads) {
            char buffer[576];
            const ssize_t length = ::recv(fd, buffer, sizeof buffer, 0);
            if (length < 0)
                break;
            const QByteArrayView datagram(buffer, length);
            // The transaction takes two bytes, and an empty datagram is valid in UDP.
            if (datagram.size() < 2)
                continue;
            const auto asked = byTransaction.constFind(word(datagram, 0));
            if (asked == byTransaction.cend())
                continue;
            const Query &query = queries[*asked];
            // The first accepted address stays. A refused reply leaves the slot empty, so a later
            // one can still fill it.
            if (!found[query.name])
                found[query.name] =
                    answeredAddress(datagram, query.transaction, query.encoded, broadcasts);
        }
    }
    ::close(fd);
    return found;
}

} // namespace netbios
