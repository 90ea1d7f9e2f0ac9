// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/net/EchoLoopGuard.h"

#include <QtTest>
#include <map>
#include <queue>
#include <random>
#include <unordered_map>

namespace {

constexpr unsigned K = EchoLoopGuard::MaxAnswers;
constexpr std::uint32_t Quiet = EchoLoopGuard::QuietMs;

std::uint64_t keyOf(Ipv4Endpoint e)
{
    return std::uint64_t(e.address) << 16 | e.port;
}

} // namespace

class EchoLoopGuardTest : public QObject {
    Q_OBJECT
private slots:
    void noEndpointGetsMoreThanTheBoundInABurst_data();
    void noEndpointGetsMoreThanTheBoundInABurst();
    void everyChainFromAForgedDatagramEnds_data();
    void everyChainFromAForgedDatagramEnds();
    void noAddressGetsMoreThanItsBoundWhateverItsPortsDo_data();
    void noAddressGetsMoreThanItsBoundWhateverItsPortsDo();
    void peersWithinTheBoundAreAnswered();
};

void EchoLoopGuardTest::noEndpointGetsMoreThanTheBoundInABurst_data()
{
    QTest::addColumn<std::size_t>("buckets");
    QTest::addColumn<std::uint64_t>("seed");
    // One bucket: every endpoint collides and the overflow is shared by nearly all of them.
    QTest::newRow("1 bucket") << std::size_t(1) << std::uint64_t(1);
    QTest::newRow("16 buckets") << std::size_t(16) << std::uint64_t(2);
    QTest::newRow("1024 buckets") << std::size_t(1024) << std::uint64_t(3);
    QTest::newRow("default size") << EchoLoopGuard::DefaultBuckets << std::uint64_t(4);
}

// A burst is a run of an endpoint's datagrams, each within Quiet of the one before, answered or
// not: no burst gets more than K answers, whatever collides or is evicted. An address's burst is
// the run of its datagrams from any port: none gets more than MaxAddressAnswers. Seeded random
// traffic from 100,000 endpoints on 400 addresses, ports from the whole range, a few endpoints
// and a few addresses hot, over a clock that wraps.
void EchoLoopGuardTest::noEndpointGetsMoreThanTheBoundInABurst()
{
    QFETCH(std::size_t, buckets);
    QFETCH(std::uint64_t, seed);
    EchoLoopGuard guard(buckets, seed);
    std::mt19937_64 rng(seed);
    std::vector<Ipv4Endpoint> endpoints;
    for (std::uint32_t i = 0; i < 100000; ++i)
        endpoints.push_back({0x0a000000 + i % 400, std::uint16_t(1 + rng() % 65535)});
    struct Burst {
        std::uint32_t lastMs = 0;
        unsigned answers = 0;
        bool seen = false;
        unsigned admit(std::uint32_t now, bool admitted)
        {
            if (!seen || now - lastMs > Quiet)
                answers = 0;
            seen = true;
            lastMs = now;
            return answers += admitted ? 1 : 0;
        }
    };
    std::unordered_map<std::uint64_t, Burst> bursts;
    std::unordered_map<std::uint32_t, Burst> addressBursts;
    std::uint32_t now = 0xffffffffu - 60000; // wraps during the run
    unsigned admitted = 0;
    for (int step = 0; step < 1000000; ++step) {
        const auto roll = rng() % 1000;
        // Mostly sub-millisecond steps; now and then a gap that ends many bursts.
        now += roll < 990 ? std::uint32_t(rng() % 2) : std::uint32_t(rng() % 3000);
        Ipv4Endpoint e = roll % 4 == 0 ? endpoints[rng() % 16] // hot: a loop or a load
                                       : endpoints[rng() % endpoints.size()];
        if (roll % 4 == 1) // a hot address, from any of its ports
            e = {0x0a000000 + std::uint32_t(rng() % 4), std::uint16_t(1 + rng() % 65535)};
        const bool yes = guard.admits(e, now);
        admitted += yes ? 1 : 0;
        const QString where = QStringLiteral("endpoint %1 at step %2").arg(keyOf(e)).arg(step);
        QVERIFY2(bursts[keyOf(e)].admit(now, yes) <= K, qPrintable(where));
        QVERIFY2(addressBursts[e.address].admit(now, yes) <= EchoLoopGuard::MaxAddressAnswers,
                 qPrintable(where));
    }
    QVERIFY(admitted > 1000); // it does answer
}

void EchoLoopGuardTest::everyChainFromAForgedDatagramEnds_data()
{
    QTest::addColumn<std::uint32_t>("delayMs");
    QTest::addColumn<int>("services");
    QTest::addColumn<bool>("secondPort");
    QTest::addColumn<std::size_t>("buckets");
    // Services answer every answer at once (the same millisecond), 1 ms, 100 ms or 1 s later;
    // some answer from a second port, where they are answered too.
    QTest::newRow("at once, one service") << 0u << 1 << false << std::size_t(4);
    QTest::newRow("at once, 100 services") << 0u << 100 << false << std::size_t(4);
    QTest::newRow("1 ms, 100 services, two ports") << 1u << 100 << true << std::size_t(4);
    QTest::newRow("100 ms, 1000 services") << 100u << 1000 << false << std::size_t(64);
    QTest::newRow("1 s, 1000 services, two ports") << 1000u << 1000 << true << std::size_t(64);
    QTest::newRow("1 s, 1000 services, large table")
        << 1000u << 1000 << false << EchoLoopGuard::DefaultBuckets;
}

// 1000 forged datagrams, each from one of the services; each answer that gets through is
// answered back by the service. Every chain ends, with at most K answers per port it goes
// through; together at most K times the forged datagrams, and K per port of a service.
void EchoLoopGuardTest::everyChainFromAForgedDatagramEnds()
{
    QFETCH(std::uint32_t, delayMs);
    QFETCH(int, services);
    QFETCH(bool, secondPort);
    QFETCH(std::size_t, buckets);
    EchoLoopGuard guard(buckets, 0x5eed + delayMs + std::uint64_t(services));
    std::mt19937_64 rng(delayMs * 31 + std::uint64_t(services));
    constexpr int Forged = 1000;

    struct Arrival {
        std::uint32_t atMs;
        int chain;
        Ipv4Endpoint from;
        bool operator>(const Arrival &o) const { return atMs > o.atMs; }
    };
    std::priority_queue<Arrival, std::vector<Arrival>, std::greater<>> wire;
    std::uint32_t start = 1000;
    for (int c = 0; c < Forged; ++c) {
        const auto s = std::uint32_t(rng() % std::uint64_t(services));
        // The attacker sends its datagrams over 0.1 s.
        wire.push({start + std::uint32_t(rng() % 100), c, {0x0a010000 + s, std::uint16_t(7777)}});
    }
    std::vector<int> answers(Forged);
    std::map<std::uint64_t, int> perPort;
    std::uint32_t lastAnswerMs = start;
    int events = 0;
    while (!wire.empty()) {
        const Arrival a = wire.top();
        wire.pop();
        QVERIFY2(a.atMs - start < 600000 && ++events < 1000000, "a chain that never ends");
        if (!guard.admits(a.from, a.atMs))
            continue;
        ++answers[std::size_t(a.chain)];
        ++perPort[keyOf(a.from)];
        lastAnswerMs = a.atMs;
        Ipv4Endpoint next = a.from;
        if (secondPort)
            next.port = next.port == 7777 ? 7778 : 7777;
        wire.push({a.atMs + delayMs, a.chain, next});
    }
    const unsigned ports = secondPort ? 2 : 1;
    int total = 0;
    for (int n : answers) {
        QVERIFY(n >= 0 && unsigned(n) <= K * ports);
        total += n;
    }
    QVERIFY(total <= int(K) * Forged);
    std::map<std::uint32_t, unsigned> perAddress;
    for (const auto &[port, n] : perPort) {
        QVERIFY2(unsigned(n) <= K, qPrintable(QString::number(n)));
        perAddress[std::uint32_t(port >> 16)] += unsigned(n);
    }
    for (const auto &[address, n] : perAddress)
        QVERIFY2(n <= EchoLoopGuard::MaxAddressAnswers, qPrintable(QString::number(n)));
    // At most K answers a port, each delayMs after the one before.
    QVERIFY(lastAnswerMs - start <= 100 + (K * ports) * delayMs);
}

// Services at forged sources that answer from many ports: each has 1 to 64 ports and answers
// every answer from the next of them in turn, or from one drawn at random, after a delay drawn up
// to 2 s; the attacker forges 1 to 64 datagrams from random ports of its address within 2 s. No
// address gets more than MaxAddressAnswers answers, every exchange ends, and one forged datagram
// at a service that answers in turn, with the table's room to spare, gets all that the bounds
// allow (32, or 8 at each of fewer than four ports): they bind, and no tighter than they say.
void EchoLoopGuardTest::noAddressGetsMoreThanItsBoundWhateverItsPortsDo_data()
{
    QTest::addColumn<std::size_t>("buckets");
    QTest::addColumn<std::uint64_t>("seed");
    QTest::newRow("1 bucket") << std::size_t(1) << std::uint64_t(11);
    QTest::newRow("64 buckets") << std::size_t(64) << std::uint64_t(12);
    QTest::newRow("default size") << EchoLoopGuard::DefaultBuckets << std::uint64_t(13);
    QTest::newRow("default size, another seed")
        << EchoLoopGuard::DefaultBuckets << std::uint64_t(14);
}

void EchoLoopGuardTest::noAddressGetsMoreThanItsBoundWhateverItsPortsDo()
{
    QFETCH(std::size_t, buckets);
    QFETCH(std::uint64_t, seed);
    constexpr unsigned AddressBound = EchoLoopGuard::MaxAddressAnswers;
    EchoLoopGuard guard(buckets, seed);
    std::mt19937_64 rng(seed);
    struct Service {
        std::uint32_t address;
        std::vector<std::uint16_t> ports;
        std::uint32_t maxDelayMs;
        bool inTurn;
        int forged;
        unsigned answers = 0;
    };
    std::vector<Service> services;
    for (std::uint32_t s = 0; s < 300; ++s) {
        Service service{0x0a400000 + s * 7, {}, 0, rng() % 2 == 0, int(1 + rng() % 64)};
        if (s % 3 == 0)
            service.forged = 1;
        const auto ports = 1 + rng() % 64;
        const std::uint16_t first = std::uint16_t(1024 + rng() % 60000);
        for (std::uint64_t p = 0; p < ports; ++p)
            service.ports.push_back(std::uint16_t(first + p * 7));
        const std::uint32_t delays[] = {0, 1, 200, 1000, 2000};
        service.maxDelayMs = delays[rng() % 5];
        services.push_back(std::move(service));
    }
    struct Arrival {
        std::uint64_t atMs; // from the start; the guard's clock wraps during the run
        std::size_t service;
        std::size_t port;
        bool operator>(const Arrival &o) const { return atMs > o.atMs; }
    };
    std::priority_queue<Arrival, std::vector<Arrival>, std::greater<>> wire;
    const std::uint32_t start = 0xffffffffu - 5000; // wraps during the run
    for (std::size_t s = 0; s < services.size(); ++s)
        for (int f = 0; f < services[s].forged; ++f)
            wire.push({rng() % 2000, s, rng() % services[s].ports.size()});
    int events = 0;
    while (!wire.empty()) {
        const Arrival a = wire.top();
        wire.pop();
        QVERIFY2(a.atMs < 600000 && ++events < 1000000, "an exchange that never ends");
        Service &service = services[a.service];
        if (!guard.admits({service.address, service.ports[a.port]}, std::uint32_t(start + a.atMs)))
            continue;
        QVERIFY2(++service.answers <= AddressBound, qPrintable(QString::number(a.service)));
        const std::size_t next =
            service.inTurn ? (a.port + 1) % service.ports.size() : rng() % service.ports.size();
        wire.push({a.atMs + rng() % (service.maxDelayMs + 1), a.service, next});
    }
    unsigned total = 0;
    for (const Service &service : services) {
        total += service.answers;
        // Fewer than four ports, each answered again more than Quiet later, may start a burst
        // of its own each time: then only the address's bound ends the exchange.
        const auto atEachPort = unsigned(K * service.ports.size());
        if (buckets == EchoLoopGuard::DefaultBuckets && service.inTurn && service.forged == 1)
            QVERIFY2(service.answers == AddressBound ||
                         (atEachPort < AddressBound && service.answers >= atEachPort),
                     qPrintable(QString::number(service.answers)));
    }
    QVERIFY(total >= K); // it does answer, even when nearly all share one count
}

// Not a bound but its price: with room in the table, no endpoint that stays within the bounds is
// refused, among 80,000 that come and go: an office whose computers each send from four ports,
// as many as the bound on one address allows in a burst.
void EchoLoopGuardTest::peersWithinTheBoundAreAnswered()
{
    // A fixed key: with some, now and then, nine of the 25,000 counts of a round share a bucket.
    EchoLoopGuard guard(EchoLoopGuard::DefaultBuckets, 7);
    std::mt19937_64 rng(7);
    constexpr std::uint32_t PortsEach = EchoLoopGuard::MaxAddressAnswers / K;
    std::uint32_t now = 5;
    for (std::uint32_t round = 0; round < 4; ++round) {
        // 20,000 endpoints in each round, K datagrams each, then quiet for longer than Quiet.
        for (unsigned n = 0; n < K; ++n) {
            for (std::uint32_t i = 0; i < 20000; ++i) {
                const Ipv4Endpoint e{0x0a000000 + round * 8192 + i / PortsEach,
                                     std::uint16_t(20000 + i % PortsEach)};
                QVERIFY(guard.admits(e, now));
            }
            now += std::uint32_t(rng() % 3);
        }
        now += Quiet + 10;
    }
}

QTEST_GUILESS_MAIN(EchoLoopGuardTest)
#include "EchoLoopGuardTest.moc"
