// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/net/ArrivalQueue.h"

#include <QtTest>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <random>
#include <thread>

namespace {

constexpr std::size_t Largest = 2000;

// A receiving thread's datagram: its thread and number in its first bytes, then filler.
QByteArray datagram(unsigned thread, std::uint32_t number, std::size_t length)
{
    QByteArray bytes(qsizetype(std::max<std::size_t>(length, 9)), char('a' + number % 26));
    std::memcpy(bytes.data(), &thread, 4);
    std::memcpy(bytes.data() + 4, &number, 4);
    return bytes;
}

} // namespace

class ArrivalQueueTest : public QObject {
    Q_OBJECT
private slots:
    void everythingPutIsTakenInOrderAndTheTakerIsAlwaysTold_data();
    void everythingPutIsTakenInOrderAndTheTakerIsAlwaysTold();
};

void ArrivalQueueTest::everythingPutIsTakenInOrderAndTheTakerIsAlwaysTold_data()
{
    QTest::addColumn<std::size_t>("bound");
    QTest::addColumn<unsigned>("seed");
    // Room for a few of the largest, so that the threads pause and are woken again and again;
    // and room for thousands.
    QTest::newRow("tight, seed 1") << std::size_t(3 * (Largest + ArrivalQueue::DatagramCost)) << 1u;
    QTest::newRow("tight, seed 2") << std::size_t(3 * (Largest + ArrivalQueue::DatagramCost)) << 2u;
    QTest::newRow("roomy, seed 3") << (std::size_t(4) << 20) << 3u;
}

// Three receiving threads put datagrams of random lengths in batches of random sizes, pausing
// where the queue says so until they are woken; the taker takes only when told, as the window
// does, in random chunks, until a chunk comes back short. Nothing may be lost, reordered within
// a thread, damaged, or left waiting untold: the taker would then wait for ever.
void ArrivalQueueTest::everythingPutIsTakenInOrderAndTheTakerIsAlwaysTold()
{
    QFETCH(std::size_t, bound);
    QFETCH(unsigned, seed);
    constexpr unsigned Threads = 3;
    constexpr std::uint32_t Each = 20000;
    ArrivalQueue queue(bound, Largest);

    std::mutex mutex;
    std::condition_variable changed;
    bool told = false;
    ArrivalQueue::Receivers woken = 0;
    const auto tell = [&](const ArrivalQueue::Put &put) {
        if (!put.wasEmpty && put.wake == 0)
            return;
        const std::lock_guard lock(mutex);
        told = told || put.wasEmpty;
        woken |= put.wake;
        changed.notify_all();
    };
    std::array<std::uint32_t, Threads> putCount{};
    std::atomic<bool> abandoned{false};
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < Threads; ++t) {
        threads.emplace_back([&, t] {
            std::mt19937 random(seed * 100 + t);
            std::uint32_t next = 0;
            while (next < Each && !abandoned) {
                if (!queue.mayRead(t)) {
                    std::unique_lock lock(mutex);
                    changed.wait(lock, [&] { return (woken & (1u << t)) || abandoned; });
                    woken &= ~(1u << t);
                    continue;
                }
                std::vector<QByteArray> read;
                const unsigned batch = 1 + random() % 32;
                for (unsigned i = 0; i < batch && next + i < Each; ++i)
                    read.push_back(datagram(t, next + i, 1 + random() % Largest));
                std::vector<ArrivalQueue::Incoming> incoming;
                for (const QByteArray &bytes : read)
                    incoming.push_back({bytes.constData(), std::size_t(bytes.size()), {t, 0}});
                // What does not fit is not kept: it goes again, as a sender would try again.
                const ArrivalQueue::Put put = queue.put(t, incoming, qint64(next));
                tell(put);
                next += std::uint32_t(put.queued);
            }
            putCount[t] = next;
        });
    }

    std::mt19937 random(seed);
    std::array<std::uint32_t, Threads> expected{};
    std::size_t taken = 0;
    bool ok = true;
    while (taken < Threads * Each && ok) {
        {
            std::unique_lock lock(mutex);
            if (!changed.wait_for(lock, std::chrono::seconds(10), [&] { return told; })) {
                ok = false; // datagrams wait and the taker was never told
                break;
            }
            told = false;
        }
        for (std::size_t most = 1 + random() % 300;;) {
            ArrivalQueue::Receivers wake = 0;
            const std::vector<ReceivedDatagram> chunk = queue.take(most, wake);
            if (wake != 0) {
                const std::lock_guard lock(mutex);
                woken |= wake;
                changed.notify_all();
            }
            for (const ReceivedDatagram &d : chunk) {
                if (d.bytes.size() < 9) {
                    ok = false;
                    break;
                }
                unsigned thread = 0;
                std::uint32_t number = 0;
                // Through a view of the 8 bytes checked above: g++ -O2 with the sanitizers cannot
                // tell the byte array's size and fails the build on a read of its own.
                const QByteArrayView head(d.bytes.constData(), 8);
                std::memcpy(&thread, head.data(), 4);
                std::memcpy(&number, head.data() + 4, 4);
                if (thread >= Threads || number != expected[thread] || d.peer.address != thread ||
                    d.bytes.back() != char('a' + number % 26)) {
                    ok = false;
                    break;
                }
                ++expected[thread];
            }
            taken += chunk.size();
            if (chunk.size() < most || !ok)
                break;
        }
    }
    {
        // Failed, the threads may wait for room that nobody takes now.
        const std::lock_guard lock(mutex);
        abandoned = !ok;
        changed.notify_all();
    }
    for (std::thread &thread : threads)
        thread.join();
    QVERIFY2(ok, qPrintable(QStringLiteral("taken %1 of %2").arg(taken).arg(Threads * Each)));
    for (unsigned t = 0; t < Threads; ++t)
        QCOMPARE(expected[t], putCount[t]);
}

QTEST_GUILESS_MAIN(ArrivalQueueTest)
#include "ArrivalQueueTest.moc"
