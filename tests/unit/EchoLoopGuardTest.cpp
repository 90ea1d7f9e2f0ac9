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
// not: no burst gets more than K answers, whatever collides or is evicted. Seeded random traffic
// from 100,000 endpoints, a few of them hot, over a clock that wraps.
void EchoLoopGuardTest::noEndpointGetsMoreThanTheBoundInABurst()
{
    QFETCH(std::size_t, buckets);
    QFETCH(std::uint64_t, seed);
    EchoLoopGuard guard(buckets, seed);
    std::mt19937_64 rng(seed);
    std::vector<Ipv4Endpoint> endpoints;
    for (std::uint32_t i = 0; i < 100000; ++i)
        endpoints.push_back({0x0a000000 + i / 250, std::uint16_t(1024 + i % 250 * 7)});
    struct Burst {
        std::uint32_t lastMs = 0;
        unsigned answers = 0;
        bool seen = false;
    };
    std::unordered_map<std::uint64_t, Burst> bursts;
    std::uint32_t now = 0xffffffffu - 60000; // wraps during the run
    unsigned admitted = 0;
    for (int step = 0; step < 1000000; ++step) {
        const auto roll = rng() % 1000;
        // Mostly sub-millisecond steps; now and then a gap that ends many bursts.
        now += roll < 990 ? std::uint32_t(rng() % 2) : std::uint32_t(rng() % 3000);
        const Ipv4Endpoint e = roll % 4 == 0 ? endpoints[rng() % 16] // hot: a loop or a load
                                             : endpoints[rng() % endpoints.size()];
        Burst &b = bursts[keyOf(e)];
        if (!b.seen || now - b.lastMs > Quiet)
            b.answers = 0;
        b.seen = true;
        b.lastMs = now;
        if (guard.admits(e, now)) {
            ++admitted;
            QVERIFY2(++b.answers <= K,
                     qPrintable(QStringLiteral("endpoint %1 at step %2").arg(keyOf(e)).arg(step)));
        }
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
    for (const auto &[port, n] : perPort)
        QVERIFY2(unsigned(n) <= K, qPrintable(QString::number(n)));
    // At most K answers a port, each delayMs after the one before.
    QVERIFY(lastAnswerMs - start <= 100 + (K * ports) * delayMs);
}

// Not a bound but its price: with room in the table, no endpoint that stays within the bound is
// refused, among 80,000 that come and go.
void EchoLoopGuardTest::peersWithinTheBoundAreAnswered()
{
    EchoLoopGuard guard;
    std::mt19937_64 rng(7);
    std::uint32_t now = 5;
    for (std::uint32_t round = 0; round < 4; ++round) {
        // 20,000 endpoints in each round, K datagrams each, then quiet for longer than Quiet.
        for (unsigned n = 0; n < K; ++n) {
            for (std::uint32_t i = 0; i < 20000; ++i) {
                const Ipv4Endpoint e{0x0a000000 + round * 64 + i / 1000,
                                     std::uint16_t(20000 + i % 1000)};
                QVERIFY(guard.admits(e, now));
            }
            now += std::uint32_t(rng() % 3);
        }
        now += Quiet + 10;
    }
}

QTEST_GUILESS_MAIN(EchoLoopGuardTest)
#include "EchoLoopGuardTest.moc"
