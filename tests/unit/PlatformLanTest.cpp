// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/lan/AvahiConnection.h"
#include "platform/lan/AvahiNetwork.h"
#include "platform/lan/DnsName.h"
#include "platform/lan/NetbiosNames.h"
#include "platform/net/UdpSocket.h"

#include <QtTest>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

// Pins down how names and answers from a local network are read: service names and escaped names
// as Avahi gives them, NetBIOS names and datagrams, and a live exchange with a small responder on
// the loopback address. Qt Test runs the private slots one by one; a slot ending in _data fills
// the table its namesake runs over, so the two are renamed together.
class PlatformLanTest : public QObject {
    Q_OBJECT
private slots:
    void avahiBehindABusThatNeverAnswersHoldsUpNobody();
    void hostNamedByAService_data();
    void hostNamedByAService();
    void avahiNamesAsTheirUsersReadThem_data();
    void avahiNamesAsTheirUsersReadThem();
    void netbiosNamesEncoded_data();
    void netbiosNamesEncoded();
    void netbiosAnswersTakenOnlyForTheirQuestion_data();
    void netbiosAnswersTakenOnlyForTheirQuestion();
    void netbiosNamesResolvedAtOnceWithinTheirBound();
    void seededRandomNamesAndAnswers();
};

// A bus socket that takes connections (the kernel does, into its backlog) and never answers.
void PlatformLanTest::avahiBehindABusThatNeverAnswersHoldsUpNobody()
{
    using Clock = std::chrono::steady_clock;
    using namespace std::chrono_literals;
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QByteArray path = QFile::encodeName(directory.filePath("bus"));
    // Nothing calls accept on this socket. A client's connect succeeds because the kernel
    // completes it into the backlog, so the client gets stuck later, waiting for the first reply
    // of the bus handshake, which is the state under test.
    const int bus = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    QCOMPARE(::bind(bus, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    QCOMPARE(::listen(bus, 16), 0);
    const QByteArray before = qgetenv("DBUS_SYSTEM_BUS_ADDRESS");
    // Set before the AvahiConnection exists, so that it finds this socket as its system bus; the
    // value saved above is put back at the end for the tests that follow.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + path);

    AvahiConnection avahi;
    avahi.announce(QStringLiteral("_quillbeacon._udp"), 7);
    auto start = Clock::now();
    QCOMPARE(avahi.domains(start + 1s), QStringList{}); // waits for the connection, not longer
    QVERIFY(Clock::now() - start < 1500ms);
    start = Clock::now(); // still stuck: later questions get nothing at once
    // Two questions with deadlines 3 s away and the close share one budget of 500 ms, so waiting
    // out either deadline fails the check, and so does a close that waits for the bus.
    QCOMPARE(avahi.resolveHostName(QStringLiteral("nobody.local"), start + 3s), std::nullopt);
    QVERIFY(
        avahi.computers(QStringLiteral("local"), {QStringLiteral("_workstation._tcp")}, start + 3s)
            .empty());
    avahi.close();
    QVERIFY(Clock::now() - start < 500ms);

    qputenv("DBUS_SYSTEM_BUS_ADDRESS", before);
    ::close(bus);
}

// The host is derived from three strings alone. Where that works it is the name, a dot and the
// domain, so qb-7 and local give qb-7.local; the other rows are names that do not prove a host.
void PlatformLanTest::hostNamedByAService_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("domain");
    QTest::addColumn<QString>("host"); // empty: the service must be resolved
    const QString ours = QStringLiteral("_quillbeacon._udp");
    const QString workstation = QStringLiteral("_workstation._tcp");
    QTest::newRow("ours") << "qb-7" << ours << "local"
                          << "qb-7.local";
    // Type and domain are matched whatever their case, yet the host keeps the spelling that came
    // in, Local included.
    QTest::newRow("ours, any case") << "Office-PC2"
                                    << "_QuillBeacon._UDP"
                                    << "Local"
                                    << "Office-PC2.Local";
    // A workstation service carries the hardware address in brackets after the name; it is
    // recognised and cut off with the blank before it, leaving qb-7.
    QTest::newRow("workstation") << "qb-7 [be:a6:12:2f:fc:5a]" << workstation << "local"
                                 << "qb-7.local";
    // The number is added to a service name when two services clash, so what stands before it is
    // not proved to be this computer's host name, and nothing is derived.
    QTest::newRow("renamed after a collision") << "qb-7 #2" << ours << "local"
                                               << "";
    QTest::newRow("workstation renamed") << "qb-7 [be:a6:12:2f:fc:5a] #2" << workstation << "local"
                                         << "";
    QTest::newRow("workstation without its address") << "qb-7" << workstation << "local"
                                                     << "";
    QTest::newRow("workstation, not an address") << "qb-7 [printer]" << workstation << "local"
                                                 << "";
    QTest::newRow("words") << "Front desk" << ours << "local"
                           << "";
    QTest::newRow("a dot") << "qb.office" << ours << "local"
                           << "";
    QTest::newRow("hyphen first") << "-qb" << ours << "local"
                                  << "";
    QTest::newRow("hyphen last") << "qb-" << ours << "local"
                                 << "";
    QTest::newRow("beyond ASCII") << QString::fromUtf8("辦公室") << ours << "local"
                                  << "";
    QTest::newRow("63 characters")
        << QString(63, u'a') << ours << "local" << QString(63, u'a') + ".local";
    QTest::newRow("64 characters") << QString(64, u'a') << ours << "local"
                                   << "";
    QTest::newRow("empty") << "" << ours << "local"
                           << "";
    QTest::newRow("another type") << "qb-7"
                                  << "_http._tcp"
                                  << "local"
                                  << "";
    QTest::newRow("another domain") << "qb-7" << ours << "example.org"
                                    << "";
}

void PlatformLanTest::hostNamedByAService()
{
    QFETCH(QString, service);
    QFETCH(QString, type);
    QFETCH(QString, domain);
    QFETCH(QString, host);
    QCOMPARE(AvahiNetwork::hostNamedBy(service, type, domain).value_or(QString()), host);
}

void PlatformLanTest::avahiNamesAsTheirUsersReadThem_data()
{
    QTest::addColumn<QByteArray>("escaped");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label"); // the same, read as one label
    // \195\188 are the decimal bytes 0xC3 0xBC, which together are the UTF-8 form of ü; the bytes
    // have to be gathered first and decoded afterwards, since neither is a character alone.
    QTest::newRow("UTF-8") << QByteArray(R"(B\195\188ro-Rechner.local)")
                           << QString::fromUtf8("Büro-Rechner.local")
                           << QString::fromUtf8("Büro-Rechner.local");
    QTest::newRow("CJK") << QByteArray(R"(\233\155\187\232\133\166)") << QString::fromUtf8("電腦")
                         << QString::fromUtf8("電腦");
    QTest::newRow("plain") << QByteArray("copy-b.local") << "copy-b.local"
                           << "copy-b.local";
    // A dot or a backslash inside a label keeps its escape in a name, whichever way it came.
    QTest::newRow("dot in a label") << QByteArray(R"(a\.b.local)") << R"(a\.b.local)"
                                    << "a.b.local";
    // 46 is the decimal code of a dot, so this equals the row before: the name form writes it back
    // as \. to tell it from a label separator, the label form gives a bare dot.
    QTest::newRow("dot as digits") << QByteArray(R"(a\046b.local)") << R"(a\.b.local)"
                                   << "a.b.local";
    QTest::newRow("backslash") << QByteArray(R"(a\\b)") << R"(a\\b)"
                               << R"(a\b)";
    QTest::newRow("other escaped character") << QByteArray(R"(a\ b)") << "a b"
                                             << "a b";
    // What is not an escape stays as it came.
    QTest::newRow("beyond a byte") << QByteArray(R"(a\999)") << "a999"
                                   << "a999";
    // Three digits are needed for a byte value, so the backslash merely quotes the 1 and is
    // dropped, as it is before 999, which exceeds 255.
    QTest::newRow("short") << QByteArray(R"(a\19)") << "a19"
                           << "a19";
    QTest::newRow("trailing backslash") << QByteArray(R"(a\)") << R"(a\)"
                                        << R"(a\)";
    QTest::newRow("not UTF-8") << QByteArray(R"(a\255)") << QString::fromUtf8("a\xef\xbf\xbd")
                               << QString::fromUtf8("a\xef\xbf\xbd");
}

void PlatformLanTest::avahiNamesAsTheirUsersReadThem()
{
    QFETCH(QByteArray, escaped);
    QFETCH(QString, name);
    QFETCH(QString, label);
    QCOMPARE(unescapedDnsName(escaped), name);
    QCOMPARE(unescapedDnsLabel(escaped), label);
}

// The encoded form is 32 letters for 16 bytes: 15 for the name in upper case, filled up with
// blanks, and the suffix. Each byte becomes two letters, its high and low half added to A: F is
// 0x46, so 4 and 6 give EG, and a blank, 0x20, gives CA.
void PlatformLanTest::netbiosNamesEncoded_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("encoded");
    // The example of RFC 1001 (14.1), as a server's name.
    QTest::newRow("FRED") << "fred" << QByteArray("EGFCEFEECACACACACACACACACACACACA");
    // Fifteen characters leave no padding, so the final CA is the suffix alone; a sixteenth would
    // take its place, which is why the next row gives nothing.
    QTest::newRow("15 characters")
        << "ABCDEFGHIJKLMNO" << QByteArray("EBECEDEEEFEGEHEIEJEKELEMENEOEPCA");
    QTest::newRow("16 characters") << "ABCDEFGHIJKLMNOP" << QByteArray();
    QTest::newRow("empty") << "" << QByteArray();
    QTest::newRow("beyond Latin-1") << QString::fromUtf8("電腦") << QByteArray();
    QTest::newRow("a control") << "A\nB" << QByteArray();
}

void PlatformLanTest::netbiosNamesEncoded()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, encoded);
    QCOMPARE(netbios::encodedName(name, netbios::ServerSuffix), encoded);
}

namespace {
// A positive answer as nmbd writes one: the name again, NB, IN, a time to live, the addresses.
QByteArray netbiosAnswer(std::uint16_t transaction, const QByteArray &encoded,
                         std::initializer_list<std::uint32_t> addresses,
                         std::uint16_t flags = 0x8500)
{
    QByteArray answer;
    const auto word = [&](std::uint16_t value) {
        answer += char(value >> 8);
        answer += char(value & 0xff);
    };
    word(transaction);
    word(flags);
    word(0);
    word(1);
    word(0);
    word(0);
    // The six words before this are the 12-byte header, with one answer and no question. The name
    // then takes 34 bytes, offsets 12 to 45: its length, 32 letters and the zero that ends it.
    // Type and class follow up to offset 49.
    answer += char(32) + encoded + char(0);
    word(0x20);
    word(1);
    word(0);
    word(300);
    // Six bytes for an address: two of flags and four of address, so one address makes the whole
    // answer 62 bytes.
    word(std::uint16_t(6 * addresses.size()));
    for (const std::uint32_t address : addresses) {
        word(0);
        word(std::uint16_t(address >> 16));
        word(std::uint16_t(address & 0xffff));
    }
    return answer;
}
} // namespace

void PlatformLanTest::netbiosAnswersTakenOnlyForTheirQuestion_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<QString>("address"); // "" for nothing
    const QByteArray printsrv = netbios::encodedName("PRINTSRV", netbios::ServerSuffix);
    const QByteArray other = netbios::encodedName("OTHER", netbios::ServerSuffix);
    const QByteArray good = netbiosAnswer(7, printsrv, {0x0acf0005});
    QTest::newRow("the answer") << good << "10.207.0.5";
    QTest::newRow("first of several, 0.0.0.0 skipped")
        << netbiosAnswer(7, printsrv, {0, 0x0acf0006, 0x0acf0005}) << "10.207.0.6";
    QTest::newRow("another transaction") << netbiosAnswer(8, printsrv, {0x0acf0005}) << "";
    QTest::newRow("another name") << netbiosAnswer(7, other, {0x0acf0005}) << "";
    // 0x8503 differs from the default flags in the response code, the low four bits: 3 instead of
    // 0 means failure even though an address follows.
    QTest::newRow("negative") << netbiosAnswer(7, printsrv, {0x0acf0005}, 0x8503) << "";
    QTest::newRow("a query, not an answer") << netbios::nameQuery(7, printsrv) << "";
    QTest::newRow("no address") << netbiosAnswer(7, printsrv, {}) << "";
    QTest::newRow("only broadcast") << netbiosAnswer(7, printsrv, {0xffffffff}) << "";
    // Anyone on the segment can answer: an address that is no single computer (the segment's
    // own broadcast, a group, this machine's loopback) would make a pick of one computer a
    // message to many, or to this one, and is passed over.
    QTest::newRow("the segment's broadcast") << netbiosAnswer(7, printsrv, {0x0acf00ff}) << "";
    QTest::newRow("multicast, loopback, reserved, then a computer")
        << netbiosAnswer(7, printsrv, {0xe0000001, 0x7f000001, 0xf0000001, 0x00000001, 0x0acf0005})
        << "10.207.0.5";
    QTest::newRow("cut short") << good.first(good.size() - 1) << "";
    QTest::newRow("header only") << good.first(12) << "";
    QTest::newRow("empty") << QByteArray() << "";
    QByteArray longer = good;
    // Seven from the end of a 62-byte answer is offset 55, the low byte of the record's length,
    // which was 6.
    longer[longer.size() - 7] = char(200); // says 200 bytes of addresses follow
    QTest::newRow("length beyond the datagram") << longer << "";
}

void PlatformLanTest::netbiosAnswersTakenOnlyForTheirQuestion()
{
    QFETCH(QByteArray, datagram);
    QFETCH(QString, address);
    const std::optional<std::uint32_t> found = netbios::answeredAddress(
        datagram, 7, netbios::encodedName("PRINTSRV", netbios::ServerSuffix), {0x0acf00ff});
    QCOMPARE(found ? dottedAddress(*found) : QString(), address);
    // Every prefix of a datagram is read without a fault, and the good one only whole.
    for (qsizetype size = 0; size < datagram.size(); ++size)
        netbios::answeredAddress(datagram.first(size), 7,
                                 netbios::encodedName("PRINTSRV", netbios::ServerSuffix));
}

void PlatformLanTest::netbiosNamesResolvedAtOnceWithinTheirBound()
{
    // A responder on 127.0.0.1 that knows PRINTSRV, ignores NOBODY and answers every query once
    // with garbage first.
    UdpSocket responder;
    QVERIFY(responder.bind({LoopbackIpv4Address, 0}).text().isEmpty());
    netbios::Settings settings{{LoopbackIpv4Address}, responder.localEndpoint().port};
    // Stopped and joined however the test ends.
    const std::jthread serve([&](std::stop_token stop) {
        std::array<char, 600> buffer;
        while (!stop.stop_requested()) {
            const UdpSocket::Received got = responder.receive(buffer);
            if (got.status != UdpSocket::Received::Status::Datagram) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                continue;
            }
            const QByteArray query(buffer.data(), qsizetype(got.length));
            const std::uint16_t transaction =
                std::uint16_t((std::uint8_t(query[0]) << 8) | std::uint8_t(query[1]));
            // The question's name starts after the 12-byte header and its length byte, hence 13,
            // and is 32 letters long.
            const QByteArray encoded = query.sliced(13, 32);
            // Sent ahead of the real answer to the same socket, so the resolver must drop it and
            // keep listening.
            responder.sendTo(got.peer, QByteArray(40, 'x'));
            // Anything but NOBODY is answered, which the list of 300 names below relies on.
            if (encoded != netbios::encodedName("NOBODY", netbios::ServerSuffix))
                responder.sendTo(got.peer, netbiosAnswer(transaction, encoded, {0x0acf0005}));
        }
    });
    QElapsedTimer took;
    took.start();
    // Results stand in the order of the names asked, with nothing for a name that got no answer.
    // NOBODY stays silent, so the call has to last until its 600 ms are up.
    const auto found = netbios::resolveNames(
        {"printsrv", "NOBODY"}, Deadline::in(std::chrono::milliseconds(600)), settings);
    const qint64 elapsed = took.elapsed();
    QCOMPARE(found.size(), std::size_t(2));
    QCOMPARE(found[0], std::optional<std::uint32_t>(0x0acf0005));
    QCOMPARE(found[1], std::nullopt);
    QVERIFY2(elapsed >= 550 && elapsed < 2000, qPrintable(QString::number(elapsed)));
    // All answered: no waiting for the bound.
    took.restart();
    const auto known =
        netbios::resolveNames({"PRINTSRV"}, Deadline::in(std::chrono::seconds(5)), settings);
    QCOMPARE(known.front(), std::optional<std::uint32_t>(0x0acf0005));
    QVERIFY2(took.elapsed() < 4000, qPrintable(QString::number(took.elapsed())));
    // A browse list of 300: the first MaxNames asked, the rest not, and nobody waits for those.
    QStringList many;
    for (int i = 0; i < 300; ++i)
        many << QStringLiteral("PC%1").arg(i);
    took.restart();
    const auto listed =
        netbios::resolveNames(many, Deadline::in(std::chrono::seconds(5)), settings);
    QVERIFY2(took.elapsed() < 4000, qPrintable(QString::number(took.elapsed())));
    const auto resolved =
        std::count_if(listed.begin(), listed.end(), [](const auto &a) { return a.has_value(); });
    QCOMPARE(resolved, netbios::MaxNames);
    // The last name within the limit was asked and the last of the 300 was not; the result still
    // has a place for names beyond the limit.
    QVERIFY(listed[std::size_t(netbios::MaxNames - 1)] && !listed.back());
}

// Beyond the tables: any label Avahi escapes comes back as it was, and no answer made of a good
// one with random bytes changed is taken for anything but its own address, or crashes the read.
void PlatformLanTest::seededRandomNamesAndAnswers()
{
    QRandomGenerator random(29);
    for (int i = 0; i < 20000; ++i) {
        QByteArray label;
        const int length = 1 + int(random.bounded(20));
        for (int c = 0; c < length; ++c)
            label += char(random.bounded(256));
        // Avahi's escaping: "." and "\\" escaped, bytes beyond printable ASCII as \DDD.
        QByteArray escaped;
        for (const char c : label) {
            const auto byte = std::uint8_t(c);
            if (c == '.' || c == '\\')
                escaped += QByteArray("\\") + c;
            else if (byte <= 32 || byte >= 127)
                escaped += QByteArray("\\") + QByteArray::number(byte).rightJustified(3, '0');
            else
                escaped += c;
        }
        // Random bytes are seldom valid UTF-8; decoding the original the same way puts the same
        // replacement characters on both sides.
        QCOMPARE(unescapedDnsLabel(escaped), QString::fromUtf8(label));
    }
    const QByteArray encoded = netbios::encodedName("PRINTSRV", netbios::ServerSuffix);
    const QByteArray good = netbiosAnswer(7, encoded, {0x0acf0005});
    for (int i = 0; i < 20000; ++i) {
        QByteArray changed = good;
        // One to four bytes are overwritten, perhaps with their old value, and about a quarter of
        // the datagrams are then cut short as well, so a good answer can survive and be found.
        const int changes = 1 + int(random.bounded(4));
        for (int c = 0; c < changes; ++c)
            changed[qsizetype(random.bounded(good.size()))] = char(random.bounded(256));
        if (random.bounded(4) == 0)
            changed.truncate(qsizetype(random.bounded(good.size())));
        const std::optional<std::uint32_t> found = netbios::answeredAddress(changed, 7, encoded);
        // Taken only with its transaction, the name asked for and its record's type and class
        // as they were.
        if (found) {
            QCOMPARE(changed.first(2), good.first(2));
            // Offset 12 and 38 bytes cover the name (34), type (2) and class (2). Flags, time to
            // live and address are not compared: a change in the address alone still makes a
            // well-formed answer.
            QCOMPARE(changed.sliced(12, 38), good.sliced(12, 38));
        }
    }
}

QTEST_GUILESS_MAIN(PlatformLanTest)
#include "PlatformLanTest.moc"
