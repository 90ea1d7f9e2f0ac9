#include "platform/net/UdpServer.h"

#include "platform/net/EchoLoopGuard.h"

#include <QtTest>
#include <array>
#include <map>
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
    explicit Peer(std::uint16_t port = 0, std::uint32_t address = LoopbackIpv4Address)
    {
        error = socket.bind({address, port});
    }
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

// Many peers on loopback that take turns, each sending fewer datagrams than EchoLoopGuard lets
// one address and port have answered, as a busy office would: for tests of what many datagrams
// do, not of that bound. Peer k is on 127.0.0.1, or with `addresses` on 127.0.1.(k % addresses).
class Peers {
public:
    explicit Peers(std::uint32_t addresses = 0) : addresses_(addresses) {}
    UdpSocket &operator[](std::size_t i)
    {
        const std::size_t peer = i / EchoLoopGuard::MaxAnswers;
        while (peers_.size() <= peer)
            peers_.push_back(std::make_unique<Peer>(0, addressOf(peers_.size())));
        return peers_[peer]->socket;
    }
    std::uint32_t addressOf(std::size_t peer) const
    {
        return addresses_ == 0 ? LoopbackIpv4Address
                               : 0x7f000100 + 1 + std::uint32_t(peer % addresses_);
    }
    // The next datagram that comes to any of them.
    std::optional<Echo> next(int waitMs)
    {
        std::vector<pollfd> watched;
        for (const auto &peer : peers_)
            watched.push_back({peer->socket.descriptor(), POLLIN, 0});
        if (::poll(watched.data(), watched.size(), waitMs) < 1)
            return std::nullopt;
        for (std::size_t i = 0; i < watched.size(); ++i) {
            if (watched[i].revents & POLLIN)
                return peers_[i]->next(0);
        }
        return std::nullopt;
    }

private:
    std::uint32_t addresses_;
    std::vector<std::unique_ptr<Peer>> peers_;
};

// Whether each sender's datagrams (numbered in the order sent) are in that order in `arrived`.
bool eachSendersInOrder(const std::vector<ReceivedDatagram> &arrived)
{
    std::map<std::uint32_t, QByteArray> last;
    for (const ReceivedDatagram &datagram : arrived) {
        QByteArray &before = last[datagram.peer.address];
        if (datagram.bytes < before)
            return false;
        before = datagram.bytes;
    }
    return true;
}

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
    void sharingSocketOfTheSameUserGetsNothing();
    void eachSendersDatagramsMeetOneThreadInOrder();
    void exchangesWithAServiceEnd_data();
    void exchangesWithAServiceEnd();
    void sameDatagramFromManySendersIsAnsweredByEach();
    void peerSources_data();
    void peerSources();
    void fullQueueStopsReadingUntilTheMainThreadTakesIt_data();
    void fullQueueStopsReadingUntilTheMainThreadTakesIt();

private:
    // Everything handed over so far (or `most` more); the listener hands over just after it
    // acknowledges.
    std::size_t collect(std::size_t most = SIZE_MAX)
    {
        for (ReceivedDatagram &datagram : server->takeArrived(most))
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
    Peers peers;
    for (int i = 0; i < 200; ++i) {
        const QByteArray datagram = "1#" + QByteArray::number(i);
        peers[std::size_t(i)].sendTo(address, datagram);
        const auto echo = peers.next(300);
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
    Peers peers;
    QList<QByteArray> messages;
    for (int i = 0; i < 100; ++i) {
        UdpSocket &peer = peers[std::size_t(i)];
        if (i % 25 == 7)
            peer.sendTo(address, QByteArray());
        else if (i % 25 == 8)
            peer.sendTo(address, QByteArray(8193, '1'));
        else {
            messages.append("1#" + QByteArray::number(i));
            peer.sendTo(address, messages.back());
        }
    }
    QList<QByteArray> echoes;
    while (const auto echo = peers.next(300))
        echoes.append(echo->bytes);
    std::sort(echoes.begin(), echoes.end()); // each peer's come in order, not all of them
    QList<QByteArray> sorted = messages;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(echoes, sorted);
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

void UdpServerTest::sharingSocketOfTheSameUserGetsNothing()
{
    // The kernel lets a socket of this user that asks to share the port join the listener's
    // group; the steering gives it nothing, and the listener everything.
    QVERIFY(server->receiverCount() > 1);
    UdpSocket intruder;
    if (!intruder.bind(address, nullptr, UdpSocket::Sharing::JoinGroup).isEmpty())
        QSKIP("the kernel keeps the port from this socket altogether");
    Peers peers(64);
    for (int i = 0; i < 512; ++i)
        peers[std::size_t(i)].sendTo(address, "1#" + QByteArray::number(i));
    int echoes = 0;
    while (peers.next(300))
        ++echoes;
    QCOMPARE(echoes, 512);
    QTRY_COMPARE(collect(), 512u);
    std::array<char, 64> buffer;
    QCOMPARE(intruder.receive(buffer).status, UdpSocket::Received::Status::NothingWaiting);
}

void UdpServerTest::eachSendersDatagramsMeetOneThreadInOrder()
{
    // Sixteen computers, each sending from 32 ports in turn, all at once: their datagrams spread
    // over the receiving sockets, each computer's to one of them, so each arrives in the order
    // sent, once, whatever port it came from.
    QVERIFY(server->receiverCount() > 1);
    std::vector<std::unique_ptr<Peer>> ports;
    for (std::uint32_t computer = 0; computer < 16; ++computer)
        for (int port = 0; port < 32; ++port)
            ports.push_back(std::make_unique<Peer>(0, 0x7f000201 + computer));
    std::size_t sent = 0;
    for (int round = 0; round < 4; ++round) {
        for (std::size_t p = 0; p < ports.size(); ++p)
            ports[p]->socket.sendTo(address, QByteArray::number(1000000 + round * 1000 + int(p)));
        sent += ports.size();
        QTest::qWait(20); // within our own receive buffers
    }
    for (const auto &port : ports)
        for (int round = 0; round < 4; ++round)
            QVERIFY(port->next(300));
    QTRY_COMPARE(collect(), sent);
    // Numbered by round, then port: within a round a computer's ports come in order too.
    QVERIFY(eachSendersInOrder(arrived));
}

void UdpServerTest::exchangesWithAServiceEnd_data()
{
    QTest::addColumn<QString>("reply");
    QTest::newRow("an echo") << "echo";
    QTest::newRow("a counter: other bytes every time") << "counter";
    QTest::newRow("an echo from its other port") << "other port";
}

void UdpServerTest::exchangesWithAServiceEnd()
{
    // A service whose address is the source of two forged datagrams: it answers each answer at
    // once, and is answered again until the bound for its port (or each of its ports) is spent.
    QFETCH(QString, reply);
    std::array<Peer, 2> ports;
    for (const QByteArray &datagram : {QByteArray("1one"), QByteArray("1two")})
        ports[0].socket.sendTo(address, datagram);
    std::array<int, 2> answers{};
    int counter = 0;
    for (bool more = true; more;) {
        more = false;
        for (std::size_t p = 0; p < ports.size(); ++p) {
            while (const auto answer = ports[p].next(p == 0 ? 300 : 0)) {
                more = true;
                if (++answers[p] > 100)
                    QFAIL("endless");
                if (reply == u"echo")
                    ports[p].socket.sendTo(address, answer->bytes);
                else if (reply == u"counter")
                    ports[p].socket.sendTo(address, "1#" + QByteArray::number(++counter));
                else
                    ports[1 - p].socket.sendTo(address, answer->bytes);
            }
        }
    }
    const int bound = int(EchoLoopGuard::MaxAnswers);
    QCOMPARE(answers, (std::array<int, 2>{bound, reply == u"other port" ? bound : 0}));
    QTRY_COMPARE(collect(), std::size_t(answers[0] + answers[1]));

    // Once the port has been quiet for a while, it is answered again.
    QTest::qWait(int(EchoLoopGuard::QuietMs) + 100);
    QVERIFY(ports[0].echoOf(address, "1one"));
}

void UdpServerTest::sameDatagramFromManySendersIsAnsweredByEach()
{
    // A hundred peers answer one question with the same word, each pressing Send twice.
    std::vector<std::unique_ptr<Peer>> peers;
    for (int i = 0; i < 100; ++i) {
        peers.push_back(std::make_unique<Peer>());
        peers.back()->socket.sendTo(address, "1ok");
        peers.back()->socket.sendTo(address, "1ok");
    }
    for (const auto &peer : peers) {
        QVERIFY(peer->next(1000));
        QVERIFY(peer->next(1000));
    }
    QTRY_COMPARE(collect(), 200u);
}

void UdpServerTest::peerSources_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("onLoopback");
    QTest::addColumn<bool>("peer");
    QTest::newRow("unicast") << "10.0.0.7" << false << true;
    QTest::newRow("limited broadcast") << "255.255.255.255" << false << false;
    QTest::newRow("an interface's broadcast") << "10.0.0.255" << false << false;
    QTest::newRow("another interface's broadcast") << "192.168.7.127" << false << false;
    QTest::newRow("a broadcast of no interface here") << "10.1.0.255" << false << true;
    QTest::newRow("first multicast") << "224.0.0.1" << false << false;
    QTest::newRow("last multicast") << "239.255.255.255" << false << false;
    QTest::newRow("this network") << "0.0.0.0" << false << false;
    QTest::newRow("this network, on loopback") << "0.1.2.3" << true << false;
    QTest::newRow("loopback, on loopback") << "127.0.0.1" << true << true;
    QTest::newRow("loopback, elsewhere") << "127.0.0.1" << false << false;
    QTest::newRow("loopback net, elsewhere") << "127.255.0.9" << false << false;
    QTest::newRow("just below loopback") << "126.255.255.255" << false << true;
}

void UdpServerTest::peerSources()
{
    QFETCH(QString, source);
    QFETCH(bool, onLoopback);
    QFETCH(bool, peer);
    const std::vector<std::uint32_t> broadcasts{*parseDottedAddress("10.0.0.255"),
                                                *parseDottedAddress("192.168.7.127")};
    QCOMPARE(isPeerSource(*parseDottedAddress(source), onLoopback, broadcasts), peer);
}

void UdpServerTest::fullQueueStopsReadingUntilTheMainThreadTakesIt_data()
{
    // How many the main thread takes at a time: all, or a few as the window does in a burst.
    QTest::addColumn<std::size_t>("chunk");
    QTest::addColumn<std::uint32_t>("addresses");
    QTest::newRow("all at once") << std::size_t(SIZE_MAX) << 0u;
    QTest::newRow("ten at a time") << std::size_t(10) << 0u;
    // Every receiving thread fills the one queue, each setting room aside before it reads.
    QTest::newRow("from 64 addresses, all at once") << std::size_t(SIZE_MAX) << 64u;
    QTest::newRow("from 64 addresses, ten at a time") << std::size_t(10) << 64u;
}

void UdpServerTest::fullQueueStopsReadingUntilTheMainThreadTakesIt()
{
    QFETCH(std::size_t, chunk);
    QFETCH(std::uint32_t, addresses);
    constexpr std::size_t bound = 32 << 10;
    constexpr int size = 100;
    constexpr std::size_t fits = bound / (size + UdpServer::QueuedDatagramCost);
    server = std::make_unique<UdpServer>(Ipv4Endpoint{LoopbackIpv4Address, 0}, nullptr, bound);
    QCOMPARE(server->activate(), QString());
    address = server->localEndpoint();

    // Far more than fit, while the main thread takes nothing.
    Peers peers(addresses);
    QList<QByteArray> answered;
    const auto readAnswers = [&](int waitMs) {
        while (const auto echo = peers.next(waitMs))
            answered.append(echo->bytes);
    };
    for (int i = 0; i < 1000; ++i) {
        peers[std::size_t(i)].sendTo(address,
                                     QByteArray::number(1000000 + i).leftJustified(size, 'x'));
        if (i % 50 == 49)
            readAnswers(10); // as they come, so that none is lost on our side
    }
    readAnswers(200);
    QVERIFY2(std::size_t(answered.size()) <= fits, qPrintable(QString::number(answered.size())));
    QVERIFY(!answered.isEmpty());

    // Each time the queue is taken, the listener reads on from what waited in the socket, until
    // it is empty; everything answered was kept, in order.
    // What was answered and not yet taken never passes the bound.
    for (qsizetype before = -1; before != answered.size();) {
        before = answered.size();
        for (std::size_t taken = arrived.size(); collect(chunk) - taken == chunk;
             taken = arrived.size()) {
            readAnswers(20);
            QVERIFY(std::size_t(answered.size()) - arrived.size() <= fits);
        }
        readAnswers(200);
        QVERIFY(std::size_t(answered.size()) - arrived.size() <= fits);
    }
    QCOMPARE(collect(), std::size_t(answered.size()));
    QVERIFY(eachSendersInOrder(arrived)); // numbered in the order sent
    QList<QByteArray> kept;
    for (const ReceivedDatagram &datagram : arrived)
        kept.append(datagram.bytes);
    std::sort(answered.begin(), answered.end());
    std::sort(kept.begin(), kept.end());
    QCOMPARE(kept, answered);
    QVERIFY(std::size_t(answered.size()) > fits);
    QVERIFY(Peer().echoOf(address, "1after"));
}

QTEST_GUILESS_MAIN(UdpServerTest)
#include "UdpServerTest.moc"
