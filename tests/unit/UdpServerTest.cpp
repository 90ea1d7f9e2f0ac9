#include "platform/UdpServer.h"

#include <QtTest>
#include <array>
#include <optional>
#include <poll.h>
#include <unistd.h>

namespace {

struct Echo {
    QByteArray bytes;
    Ipv4Endpoint from;
};

// A peer on loopback that sends and waits for what comes back.
class Peer {
public:
    explicit Peer(std::uint16_t port = 0) { error = socket.bind({LoopbackIpv4Address, port}); }
    std::optional<Echo> echoOf(Ipv4Endpoint to, const QByteArray &bytes, int waitMs = 300)
    {
        socket.sendTo(to, bytes);
        return next(waitMs);
    }
    std::optional<Echo> next(int waitMs)
    {
        pollfd watched{socket.descriptor(), POLLIN, 0};
        if (::poll(&watched, 1, waitMs) != 1)
            return std::nullopt;
        static std::array<char, 65536> buffer;
        const UdpSocket::Received received = socket.receive(buffer);
        return Echo{QByteArray(buffer.data(), qsizetype(received.length)), received.peer};
    }
    UdpSocket socket;
    QString error;
};

} // namespace

class UdpServerTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void echoesEachMessageByteForByte_data();
    void echoesEachMessageByteForByte();
    void dropsWhatCannotBeAMessage_data();
    void dropsWhatCannotBeAMessage();
    void ownAddressIsNotAcknowledgedButStillArrives();
    void privilegedSourcePortIsNotAcknowledged();
    void acknowledgesWhileTheMainThreadIsBusy();
    void burstIsAcknowledgedAndHandedOverInOrder();
    void secondServerGetsAddressInUse();

private:
    // Everything handed over so far; the listener hands over just after it acknowledges.
    std::size_t collect()
    {
        for (ReceivedDatagram &datagram : server->takeArrived())
            arrived.push_back(std::move(datagram));
        return arrived.size();
    }

    std::unique_ptr<UdpServer> server;
    Ipv4Endpoint address;
    std::vector<ReceivedDatagram> arrived;
};

void UdpServerTest::init()
{
    server = std::make_unique<UdpServer>(Ipv4Endpoint{LoopbackIpv4Address, 0});
    QCOMPARE(server->activate(), QString());
    address = server->localEndpoint();
}

void UdpServerTest::cleanup()
{
    server.reset();
    arrived.clear();
}

void UdpServerTest::echoesEachMessageByteForByte_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::newRow("digit alone") << QByteArray("1");
    QTest::newRow("zero byte, invalid UTF-8, markup") << QByteArray("0a\0\xff<b>x</b>", 12);
    QTest::newRow("longest") << QByteArray(8192, 'x');
}

void UdpServerTest::echoesEachMessageByteForByte()
{
    QFETCH(QByteArray, datagram);
    Peer peer;
    const auto echo = peer.echoOf(address, datagram);
    QVERIFY(echo);
    QCOMPARE(echo->bytes, datagram);
    QCOMPARE(echo->from, address);

    QTRY_COMPARE(collect(), 1u);
    QCOMPARE(arrived[0].bytes, datagram);
    QCOMPARE(arrived[0].peer, peer.socket.localEndpoint());
    QVERIFY(qAbs(arrived[0].arrivalMsecs - QDateTime::currentMSecsSinceEpoch()) < 10000);
}

void UdpServerTest::dropsWhatCannotBeAMessage_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("empty") << 0;
    QTest::newRow("one byte too long") << 8193;
    QTest::newRow("largest UDP datagram") << 65507;
}

void UdpServerTest::dropsWhatCannotBeAMessage()
{
    QFETCH(int, size);
    Peer peer;
    QVERIFY(!peer.echoOf(address, QByteArray(size, '1'), 200));
    const auto after = peer.echoOf(address, "1after");
    QVERIFY(after);
    QCOMPARE(after->bytes, QByteArray("1after"));
    QTRY_COMPARE(collect(), 1u);
    QCOMPARE(arrived[0].bytes, QByteArray("1after"));
}

void UdpServerTest::ownAddressIsNotAcknowledgedButStillArrives()
{
    server->setOwnAddress(LoopbackIpv4Address);
    Peer peer;
    QVERIFY(!peer.echoOf(address, "1mine", 200));
    QTRY_COMPARE(collect(), 1u);
    QCOMPARE(arrived[0].bytes, QByteArray("1mine"));

    server->setOwnAddress(0); // not known yet: everything is acknowledged
    QVERIFY(peer.echoOf(address, "1again"));
}

void UdpServerTest::privilegedSourcePortIsNotAcknowledged()
{
    if (::geteuid() != 0)
        QSKIP("binding a port below 1024 needs root");
    for (std::uint16_t port : {7, 1023}) {
        Peer peer(port);
        QCOMPARE(peer.error, QString());
        QVERIFY(!peer.echoOf(address, "1loop", 200));
    }
    QTRY_COMPARE(collect(), 2u);
    Peer unprivileged(0);
    QVERIFY(unprivileged.echoOf(address, "1ok"));
}

void UdpServerTest::acknowledgesWhileTheMainThreadIsBusy()
{
    // The main thread does not run its event loop here at all.
    Peer peer;
    for (int i = 0; i < 200; ++i) {
        const QByteArray datagram = "1#" + QByteArray::number(i);
        const auto echo = peer.echoOf(address, datagram);
        QVERIFY(echo);
        QCOMPARE(echo->bytes, datagram);
    }
    QTRY_COMPARE(collect(), 200u);
    for (int i = 0; i < 200; ++i)
        QCOMPARE(arrived[std::size_t(i)].bytes, "1#" + QByteArray::number(i));
}

void UdpServerTest::burstIsAcknowledgedAndHandedOverInOrder()
{
    // Sent without waiting, so that many wait at once and are read together; what cannot be a
    // message sits among them. Few enough for the peer's own receive buffer to hold the echoes.
    Peer peer;
    QList<QByteArray> messages;
    for (int i = 0; i < 100; ++i) {
        if (i % 25 == 7)
            peer.socket.sendTo(address, QByteArray());
        else if (i % 25 == 8)
            peer.socket.sendTo(address, QByteArray(8193, '1'));
        else {
            messages.append("1#" + QByteArray::number(i));
            peer.socket.sendTo(address, messages.back());
        }
    }
    QList<QByteArray> echoes;
    while (const auto echo = peer.next(300))
        echoes.append(echo->bytes);
    QCOMPARE(echoes, messages);
    QTRY_COMPARE(collect(), std::size_t(messages.size()));
    for (qsizetype i = 0; i < messages.size(); ++i)
        QCOMPARE(arrived[std::size_t(i)].bytes, messages[i]);
}

void UdpServerTest::secondServerGetsAddressInUse()
{
    UdpServer second({LoopbackIpv4Address, address.port});
    QCOMPARE(second.activate(),
             QStringLiteral("Could not bind socket. Address and port are already in use."));
    QVERIFY(!second.isActive());
    Peer peer;
    QVERIFY(peer.echoOf(address, "1still"));
}

QTEST_GUILESS_MAIN(UdpServerTest)
#include "UdpServerTest.moc"
