// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/net/UdpServer.h"

#include "platform/net/EchoLoopGuard.h"

#include <QtTest>
#include <array>
#include <map>
#include <numeric>
#include <optional>
#include <poll.h>
#include <sys/resource.h>
#include <thread>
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
        error = socket.bind({address, port}).text();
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

// An address of the loopback network of its own for each `i`: 127.0.1.0 and up.
std::uint32_t loopbackPeerAddress(std::size_t i)
{
    return 0x7f000100 + std::uint32_t(i);
}

// Many peers on loopback that take turns, each on an address of its own and sending fewer
// datagrams than EchoLoopGuard lets one address and port have answered, as a busy office would:
// for tests of what many datagrams do, not of that bound.
class Peers {
public:
    UdpSocket &operator[](std::size_t i)
    {
        const std::size_t peer = i / EchoLoopGuard::MaxAnswers;
        while (peers_.size() <= peer)
            peers_.push_back(std::make_unique<Peer>(0, loopbackPeerAddress(peers_.size())));
        return peers_[peer]->socket;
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
    std::vector<std::unique_ptr<Peer>> peers_;
};

// The number that a test's datagram carries after its priority digit: the first digits there.
long long sequenceOf(const QByteArray &datagram)
{
    qsizetype from = 1;
    while (from < datagram.size() && !std::isdigit(static_cast<unsigned char>(datagram[from])))
        ++from;
    qsizetype to = from;
    while (to < datagram.size() && std::isdigit(static_cast<unsigned char>(datagram[to])))
        ++to;
    return datagram.mid(from, to - from).toLongLong();
}

// Whether each sender's datagrams, numbered in the order sent, are in that order in `arrived`:
// the receiving threads hand over in turn, so only one sender's order is kept.
bool eachSendersInOrder(const std::vector<ReceivedDatagram> &arrived)
{
    std::map<std::uint32_t, long long> last;
    for (const ReceivedDatagram &datagram : arrived) {
        const long long sequence = sequenceOf(datagram.bytes);
        const auto [before, first] = last.try_emplace(datagram.peer.address, sequence);
        if (!first && sequence < before->second)
            return false;
        before->second = sequence;
    }
    return true;
}

// Whether `arrived` holds `sent` and nothing else, each once, in whatever order.
bool holdsEachOnce(const std::vector<ReceivedDatagram> &arrived, QList<QByteArray> sent)
{
    QList<QByteArray> kept;
    for (const ReceivedDatagram &datagram : arrived)
        kept.append(datagram.bytes);
    std::sort(kept.begin(), kept.end());
    std::sort(sent.begin(), sent.end());
    return kept == sent;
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
    void loggedOnlyDatagramsHaveTheirBoundToo_data();
    void loggedOnlyDatagramsHaveTheirBoundToo();
    void aListenerThatStopsSaysSo();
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
    QCOMPARE(server->activate().text(), QString());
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
    // Each sent once the one before was answered, from another address each time one is
    // through: handed over in that order all the same, each queued before it was answered.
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
    QVERIFY(holdsEachOnce(arrived, messages));
    QVERIFY(eachSendersInOrder(arrived));
}

void UdpServerTest::secondServerGetsAddressInUse()
{
    UdpServer second({LoopbackIpv4Address, address.port});
    QCOMPARE(second.activate().text(),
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
    if (!intruder.bind(address, UdpSocket::Sharing::JoinGroup).text().isEmpty())
        QSKIP("the kernel keeps the port from this socket altogether");
    Peers peers;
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
    // 64 computers, each sending from 8 ports in turn (as many as the bound on one address
    // answers), all at once: their datagrams spread over the receiving sockets, each computer's
    // to one of them, so each arrives in the order sent, once, whatever port it came from.
    QVERIFY(server->receiverCount() > 1);
    constexpr int rounds = 4;
    std::vector<std::unique_ptr<Peer>> ports;
    for (std::uint32_t computer = 0; computer < 64; ++computer)
        for (unsigned port = 0; port < EchoLoopGuard::MaxAddressAnswers / rounds; ++port)
            ports.push_back(std::make_unique<Peer>(0, 0x7f000201 + computer));
    std::size_t sent = 0;
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t p = 0; p < ports.size(); ++p)
            ports[p]->socket.sendTo(address, QByteArray::number(1000000 + round * 1000 + int(p)));
        sent += ports.size();
        QTest::qWait(20); // within our own receive buffers
    }
    for (const auto &port : ports)
        for (int round = 0; round < rounds; ++round)
            QVERIFY(port->next(300));
    QTRY_COMPARE(collect(), sent);
    // Numbered by round, then port: within a round a computer's ports come in order too.
    QVERIFY(eachSendersInOrder(arrived));
}

void UdpServerTest::exchangesWithAServiceEnd_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("ports");
    QTest::newRow("an echo") << "echo" << 1;
    QTest::newRow("a counter: other bytes every time") << "counter" << 1;
    QTest::newRow("an echo from its other port") << "next port" << 2;
    QTest::newRow("an echo from its 16 ports in turn") << "next port" << 16;
}

void UdpServerTest::exchangesWithAServiceEnd()
{
    // A service whose address is the source of two forged datagrams: it answers each answer at
    // once, and is answered again until the bound for its port (or each of its ports) is spent,
    // or the bound for its address.
    QFETCH(QString, reply);
    QFETCH(int, ports);
    std::vector<std::unique_ptr<Peer>> service;
    for (int p = 0; p < ports; ++p)
        service.push_back(std::make_unique<Peer>());
    for (const QByteArray &datagram : {QByteArray("1one"), QByteArray("1two")})
        service[0]->socket.sendTo(address, datagram);
    std::vector<int> answers(std::size_t(ports), 0);
    int counter = 0;
    for (bool more = true; more;) {
        more = false;
        for (std::size_t p = 0; p < service.size(); ++p) {
            while (const auto answer = service[p]->next(p == 0 ? 300 : 0)) {
                more = true;
                if (++answers[p] > 100)
                    QFAIL("endless");
                if (reply == u"echo")
                    service[p]->socket.sendTo(address, answer->bytes);
                else if (reply == u"counter")
                    service[p]->socket.sendTo(address, "1#" + QByteArray::number(++counter));
                else
                    service[(p + 1) % service.size()]->socket.sendTo(address, answer->bytes);
            }
        }
    }
    const int bound = int(EchoLoopGuard::MaxAnswers);
    const int total = std::accumulate(answers.begin(), answers.end(), 0);
    QCOMPARE(total, std::min(bound * ports, int(EchoLoopGuard::MaxAddressAnswers)));
    for (int n : answers)
        QVERIFY(n <= bound);
    QTRY_COMPARE(collect(), std::size_t(total));

    // Once the address has been quiet for a while, it is answered again.
    QTest::qWait(int(EchoLoopGuard::QuietMs) + 100);
    QVERIFY(service[0]->echoOf(address, "1one"));
}

// What is logged without an answer is bounded as what is answered: one port of this machine's
// own address, several of its ports, and a privileged port (as root) are logged at most the
// bounds' number of times in a row, and nothing from them is answered.
void UdpServerTest::loggedOnlyDatagramsHaveTheirBoundToo_data()
{
    QTest::addColumn<bool>("own");
    QTest::addColumn<std::uint16_t>("port");
    QTest::addColumn<int>("ports");
    QTest::newRow("own address, one port") << true << std::uint16_t(0) << 1;
    QTest::newRow("own address, 12 ports") << true << std::uint16_t(0) << 12;
    QTest::newRow("port 1023") << false << std::uint16_t(1023) << 1;
}

void UdpServerTest::loggedOnlyDatagramsHaveTheirBoundToo()
{
    QFETCH(bool, own);
    QFETCH(std::uint16_t, port);
    QFETCH(int, ports);
    if (port != 0 && ::geteuid() != 0)
        QSKIP("binding a port below 1024 needs root");
    const std::uint32_t source = loopbackPeerAddress(200);
    if (own)
        server->setOwnAddress(source);
    std::vector<std::unique_ptr<Peer>> peers;
    for (int p = 0; p < ports; ++p) {
        peers.push_back(std::make_unique<Peer>(port, source));
        QCOMPARE(peers.back()->error, QString());
    }
    for (int i = 0; i < 50; ++i)
        for (const auto &peer : peers)
            peer->socket.sendTo(address, "1#" + QByteArray::number(i));
    const std::size_t bound = std::min(std::size_t(EchoLoopGuard::MaxAnswers) * std::size_t(ports),
                                       std::size_t(EchoLoopGuard::MaxAddressAnswers));
    QTRY_COMPARE(collect(), bound);
    QTest::qWait(200);
    QCOMPARE(collect(), bound);
    for (const auto &peer : peers)
        QVERIFY(!peer->next(0));
}

// A wait that fails for good (here the paused listener's poll(), once the limit on open files
// falls below the one descriptor it watches) leaves the listener, all of its threads; the window
// must hear of it rather than go on saying that it receives.
void UdpServerTest::aListenerThatStopsSaysSo()
{
    server = std::make_unique<UdpServer>(Ipv4Endpoint{LoopbackIpv4Address, 0}, nullptr, 32 << 10);
    QCOMPARE(server->activate().text(), QString());
    address = server->localEndpoint();
    QSignalSpy stopped(server.get(), &UdpServer::stoppedReceiving);
    Peers peers;
    for (int i = 0; i < 1000; ++i)
        (void)peers[std::size_t(i)]; // every socket made before the limit falls
    rlimit files{};
    QCOMPARE(::getrlimit(RLIMIT_NOFILE, &files), 0);
    rlimit none = files;
    none.rlim_cur = 0;
    QCOMPARE(::setrlimit(RLIMIT_NOFILE, &none), 0);
    // More than the queue takes, so that the threads pause. No event loop runs meanwhile: its
    // own poll() would fail too.
    for (int i = 0; i < 1000; ++i)
        peers[std::size_t(i)].sendTo(address, QByteArray::number(i).leftJustified(100, 'x'));
    for (int waited = 0; server->listenFailure() == 0 && waited < 2000; waited += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    QCOMPARE(::setrlimit(RLIMIT_NOFILE, &files), 0);
    QCOMPARE(server->listenFailure(), EINVAL);
    QVERIFY(stopped.wait(2000));
    QCOMPARE(stopped.takeFirst().at(0).toInt(), EINVAL);
    QCOMPARE(stopped.size(), 0); // told once
    // No thread answers any more: none answers some computers and not others.
    collect();
    QTest::qWait(100);
    while (peers.next(0)) {
    }
    Peer late;
    QVERIFY(!late.echoOf(address, "1after", 300));
}

void UdpServerTest::sameDatagramFromManySendersIsAnsweredByEach()
{
    // A hundred peers answer one question with the same word, each pressing Send twice.
    std::vector<std::unique_ptr<Peer>> peers;
    for (int i = 0; i < 100; ++i) {
        peers.push_back(std::make_unique<Peer>(0, loopbackPeerAddress(std::size_t(i))));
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
    QTest::newRow("all at once") << std::size_t(SIZE_MAX);
    QTest::newRow("ten at a time") << std::size_t(10);
}

void UdpServerTest::fullQueueStopsReadingUntilTheMainThreadTakesIt()
{
    QFETCH(std::size_t, chunk);
    constexpr std::size_t bound = 32 << 10;
    constexpr int size = 100;
    constexpr std::size_t fits = bound / (size + UdpServer::QueuedDatagramCost);
    server = std::make_unique<UdpServer>(Ipv4Endpoint{LoopbackIpv4Address, 0}, nullptr, bound);
    QCOMPARE(server->activate().text(), QString());
    address = server->localEndpoint();

    // Far more than fit, while the main thread takes nothing.
    Peers peers;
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
    QVERIFY(holdsEachOnce(arrived, answered));
    QVERIFY(eachSendersInOrder(arrived)); // numbered in the order sent
    QVERIFY(std::size_t(answered.size()) > fits);
    QVERIFY(Peer().echoOf(address, "1after"));
}

QTEST_GUILESS_MAIN(UdpServerTest)
#include "UdpServerTest.moc"
