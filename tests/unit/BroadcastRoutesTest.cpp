// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/net/BroadcastRoutes.h"

#include <QtTest>
#include <cstring>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>

namespace {

// A routing dump as the kernel writes it, one message after another.
class Dump {
public:
    // Builds one route message: the rtmsg header, then RTA_DST, then RTA_TABLE if a table is
    // given. The destination is in host order, and -1 leaves RTA_TABLE out, so table 0 can still
    // be written.
    void route(std::uint32_t sequence, unsigned char family, unsigned char type,
               unsigned char table, std::uint32_t destination, int tableAttribute = -1)
    {
        rtmsg header{};
        header.rtm_family = family;
        header.rtm_type = type;
        header.rtm_table = table;
        header.rtm_dst_len = 32;
        QByteArray payload(reinterpret_cast<const char *>(&header), sizeof header);
        // Shifting puts the address in network order on a host of either byte order: 0x0a6300ff
        // becomes the bytes 10, 99, 0, 255.
        const unsigned char dst[4] = {static_cast<unsigned char>(destination >> 24),
                                      static_cast<unsigned char>(destination >> 16),
                                      static_cast<unsigned char>(destination >> 8),
                                      static_cast<unsigned char>(destination)};
        attribute(payload, RTA_DST, dst, sizeof dst);
        if (tableAttribute >= 0) {
            // The attribute is 32 bits wide because rtm_table is a single byte and can't hold a
            // number such as 1000.
            const auto value = std::uint32_t(tableAttribute);
            attribute(payload, RTA_TABLE, &value, sizeof value);
        }
        message(sequence, RTM_NEWROUTE, payload);
    }
    void message(std::uint32_t sequence, std::uint16_t type, const QByteArray &payload = {})
    {
        nlmsghdr header{};
        // The length covers header and payload but not the padding after them. A route without
        // RTA_TABLE is 16 + 12 + 8 = 36 bytes, already a multiple of 4, so nothing is padded.
        header.nlmsg_len = NLMSG_LENGTH(std::uint32_t(payload.size()));
        header.nlmsg_type = type;
        header.nlmsg_seq = sequence;
        bytes_ += QByteArray(reinterpret_cast<const char *>(&header), sizeof header) + payload;
        bytes_ += QByteArray(int(NLMSG_ALIGN(header.nlmsg_len) - header.nlmsg_len), '\0');
    }
    // The span points into bytes_, so it must be taken anew after each route(), message() or
    // cut().
    std::span<const char> bytes() const { return {bytes_.constData(), std::size_t(bytes_.size())}; }
    // Drops bytes from the end but leaves nlmsg_len alone, so the last header promises more than
    // is there.
    void cut(qsizetype size) { bytes_.chop(size); }

private:
    static void attribute(QByteArray &payload, unsigned short type, const void *data, int size)
    {
        rtattr header{};
        header.rta_len = RTA_LENGTH(size);
        header.rta_type = type;
        payload += QByteArray(reinterpret_cast<const char *>(&header), sizeof header);
        payload += QByteArray(static_cast<const char *>(data), size);
        payload += QByteArray(int(RTA_ALIGN(header.rta_len) - header.rta_len), '\0');
    }
    QByteArray bytes_;
};

constexpr std::uint32_t Ours = 7;

} // namespace

// What a routing dump holds of the local table's broadcast routes, on a kernel that sends every
// route of every table as on one that sends only those asked for.
class BroadcastRoutesTest : public QObject {
    Q_OBJECT
private slots:
    void onlyTheLocalTablesBroadcastRoutesCount();
    void anErrorOrAMessageCutShortIsNoAnswer();
};

void BroadcastRoutesTest::onlyTheLocalTablesBroadcastRoutesCount()
{
    Dump dump;
    dump.route(Ours, AF_INET, RTN_BROADCAST, RT_TABLE_LOCAL, 0x0a6300ff);       // 10.99.0.255
    dump.route(Ours, AF_INET, RTN_BROADCAST, RT_TABLE_MAIN, 0x0a6400ff);        // another table's
    dump.route(Ours, AF_INET, RTN_LOCAL, RT_TABLE_LOCAL, 0x0a630001);           // an own address
    dump.route(Ours, AF_INET, RTN_UNICAST, RT_TABLE_LOCAL, 0x0a650001);         // a host's
    dump.route(Ours, AF_INET6, RTN_BROADCAST, RT_TABLE_LOCAL, 0x0a6600ff);      // not IPv4
    // The attribute outranks the header's table field in both directions: this route counts
    // although its header doesn't say local, and the next doesn't although its header does.
    dump.route(Ours, AF_INET, RTN_BROADCAST, RT_TABLE_COMPAT, 0x7fffffff,       // the table in
               RT_TABLE_LOCAL);                                                 // its attribute
    dump.route(Ours, AF_INET, RTN_BROADCAST, RT_TABLE_LOCAL, 0x0a6700ff, 1000); // and not
    dump.route(Ours + 1, AF_INET, RTN_BROADCAST, RT_TABLE_LOCAL, 0x0a6800ff);   // not our dump's
    std::vector<std::uint32_t> found;
    bool failed = false;
    // False means that the dump isn't finished: no NLMSG_DONE has been written yet.
    QVERIFY(!readBroadcastRoutes(dump.bytes(), Ours, found, failed)); // more is to come
    // An end marker with another sequence number must not end our dump.
    dump.message(Ours + 1, NLMSG_DONE);
    QVERIFY(!readBroadcastRoutes(dump.bytes(), Ours, found, failed));
    dump.message(Ours, NLMSG_DONE);
    // The calls above read the same routes, so whatever they left in found has to go before the
    // exact comparison.
    found.clear();
    QVERIFY(readBroadcastRoutes(dump.bytes(), Ours, found, failed));
    QVERIFY(!failed);
    QCOMPARE(found, (std::vector<std::uint32_t>{0x0a6300ff, 0x7fffffff}));
}

void BroadcastRoutesTest::anErrorOrAMessageCutShortIsNoAnswer()
{
    std::vector<std::uint32_t> found;
    bool failed = false;
    Dump refused;
    // The error code inside is 0, and the answer still has to count as a failure.
    refused.message(Ours, NLMSG_ERROR, QByteArray(sizeof(nlmsgerr), '\0'));
    QVERIFY(readBroadcastRoutes(refused.bytes(), Ours, found, failed));
    QVERIFY(failed);

    Dump cut;
    cut.route(Ours, AF_INET, RTN_BROADCAST, RT_TABLE_LOCAL, 0x0a6300ff);
    // The 36-byte message keeps 30 bytes, which ends it in the middle of the RTA_DST attribute's
    // header.
    cut.cut(6);
    // The refused dump left this true; without the reset the last check would prove nothing.
    failed = false;
    QVERIFY(readBroadcastRoutes(cut.bytes(), Ours, found, failed));
    QVERIFY(failed);
}

QTEST_APPLESS_MAIN(BroadcastRoutesTest)
#include "BroadcastRoutesTest.moc"
