// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ReceivedLog.h"

#include "model/MessageText.h"

#include <QtTest>
#include <random>

class ReceivedLogTest : public QObject {
    Q_OBJECT
private slots:
    void captionsShowEachEntrysOwnArrival();
    void typingFindsWhatTheGeneralSearchFinds();
    void theOldestGoFirstAndOnlyBeyondTheBounds_data();
    void theOldestGoFirstAndOnlyBeyondTheBounds();
};

// Entries of one second share their date and time text; one that arrives at midnight exactly
// shows the date alone, though the entries around it in that second show the time.
void ReceivedLogTest::captionsShowEachEntrysOwnArrival()
{
    const qint64 midnight = QDateTime(QDate(2026, 12, 22), QTime(0, 0)).toMSecsSinceEpoch();
    const std::vector<qint64> arrivals{midnight + 500,  midnight,     midnight + 1, midnight + 999,
                                       midnight + 1001, midnight + 2, midnight - 1, midnight};
    ReceivedLog log;
    for (const qint64 arrival : arrivals)
        log.append({{QByteArray("1x"), 0x0a000007, arrival}});

    QCOMPARE(log.rowCount(), int(arrivals.size()));
    for (int row = 0; row < log.rowCount(); ++row) {
        const QString expected = logCaption(
            "10.0.0.7", dateTimeText(QDateTime::fromMSecsSinceEpoch(arrivals[std::size_t(row)])));
        QCOMPARE(log.caption(row), expected);
        QCOMPARE(log.data(log.index(row), Qt::DisplayRole).toString(), expected);
    }
    // The tests run in C.UTF-8, whose short date this is.
    const QString dateAlone = "10.0.0.7 on 12/22/26";
    QCOMPARE(log.caption(1), dateAlone);
    QCOMPARE(log.caption(7), dateAlone);
    QVERIFY(log.caption(2) != dateAlone);
    QVERIFY(log.caption(4) != log.caption(3)); // the next second
}

// The list's search by what was typed gives what the model's general search gives.
void ReceivedLogTest::typingFindsWhatTheGeneralSearchFinds()
{
    ReceivedLog log;
    const qint64 noon = QDateTime(QDate(2026, 12, 22), QTime(12, 0)).toMSecsSinceEpoch();
    const std::uint32_t senders[] = {0x0a000007, 0xc0a80102, 0x0a000008, 0x0a000007, 0x01020304};
    for (int i = 0; i < 5; ++i)
        log.append({{QByteArray("1x"), senders[i], noon + i * 61001}});
    const QString third = log.caption(2), fourth = log.caption(3);
    const struct {
        QString text;
        int start;
        Qt::MatchFlags flags;
        int hits;
    } cases[] = {
        {"1", 1, Qt::MatchStartsWith | Qt::MatchWrap, 1},
        {"10.0.0.7", 1, Qt::MatchStartsWith | Qt::MatchWrap, 1},      // wraps to the first
        {"10.0.0.7", 1, Qt::MatchStartsWith, 1},                      // no wrap: the fourth
        {"10.0.0.7 on", 0, Qt::MatchStartsWith | Qt::MatchWrap, -1},  // every one
        {third.left(third.size() - 2), 0, Qt::MatchStartsWith, -1},   // into the time
        {fourth.left(fourth.size() - 2), 0, Qt::MatchStartsWith, -1}, // not the first's time
        {"10.0.0.7 on x", 0, Qt::MatchStartsWith | Qt::MatchWrap, 1},
        {third.toUpper(), 0, Qt::MatchStartsWith, -1}, // letter case ignored
        {third.toUpper(), 0, Qt::MatchStartsWith | Qt::MatchCaseSensitive, -1},
        {"10.0.0.7 off", 0, Qt::MatchStartsWith | Qt::MatchWrap, 1},
        {"x", 3, Qt::MatchStartsWith | Qt::MatchWrap, 1},
        {"", 3, Qt::MatchStartsWith | Qt::MatchWrap, 1},
        {"1.2", 4, Qt::MatchStartsWith, 1},
        {"0.0", 0, Qt::MatchContains, -1}, // not a search by the start: the general one
    };
    for (const auto &c : cases) {
        const QModelIndex start = log.index(c.start);
        const QModelIndexList expected =
            log.QAbstractListModel::match(start, Qt::DisplayRole, c.text, c.hits, c.flags);
        QCOMPARE(log.match(start, Qt::DisplayRole, c.text, c.hits, c.flags), expected);
    }
}

void ReceivedLogTest::theOldestGoFirstAndOnlyBeyondTheBounds_data()
{
    QTest::addColumn<std::size_t>("maxEntries");
    QTest::newRow("entries within their bound") << ReceivedLog::DefaultMaxEntries;
    QTest::newRow("300 entries at most") << std::size_t(300);
    QTest::newRow("one entry at most") << std::size_t(1);
}

// Random chunks of random sizes, zero and the longest included, against a budget that a few dozen
// of them fill and a bound on entries that a few chunks fill: after every append the log holds
// exactly the newest entries that the bound allows, each with its caption; of those, the ones
// without their bytes are exactly the oldest that had to go for the rest to fit; what is kept is
// counted exactly, and so is what was removed. The oldest go in one removal from the front, before
// the chunk is inserted, so that a view is told of each once.
void ReceivedLogTest::theOldestGoFirstAndOnlyBeyondTheBounds()
{
    QFETCH(std::size_t, maxEntries);
    constexpr std::size_t budget = 50000;
    ReceivedLog log(nullptr, budget, maxEntries);
    QSignalSpy removals(&log, &QAbstractItemModel::rowsRemoved);
    std::mt19937 random(20261225);
    std::vector<QByteArray> sent;
    std::size_t cleared = 0; // entries sent before the log was last emptied
    // Each kept datagram counts its bytes and 32 for their storage.
    const auto cost = [](const QByteArray &bytes) {
        return bytes.isEmpty() ? 0 : std::size_t(bytes.size()) + 32;
    };
    const auto check = [&] {
        const std::size_t total = sent.size() - cleared;
        const std::size_t held = std::min(total, maxEntries);
        const std::size_t removed = total - held;
        QCOMPARE(log.rowCount(), int(held));
        QCOMPARE(log.removedCount(), std::uint64_t(removed));
        const auto sentAt = [&](int row) {
            return cleared + removed + std::size_t(row);
        };
        std::size_t kept = 0;
        int firstKept = int(held);
        while (firstKept > 0 && kept + cost(sent[sentAt(firstKept - 1)]) <= budget)
            kept += cost(sent[sentAt(--firstKept)]);
        QCOMPARE(log.keptBytes(), kept);
        for (int row = 0; row < log.rowCount(); ++row) {
            const auto n = std::uint32_t(sentAt(row));
            QCOMPARE(log.bodyDropped(row), row < firstKept);
            QCOMPARE(log.entry(row).datagram, row < firstKept ? QByteArray() : sent[n]);
            QCOMPARE(log.entry(row).sender, std::uint32_t(0x0a000000) + n);
            QCOMPARE(
                log.caption(row),
                logCaption(dottedAddress(0x0a000000 + n),
                           dateTimeText(QDateTime::fromMSecsSinceEpoch(1000 * qint64(n) + 1))));
        }
    };
    const auto appendChunk = [&](int count) {
        std::vector<LogEntry> chunk;
        for (int i = 0; i < count; ++i) {
            const int kind = int(random() % 8);
            const qsizetype size = kind == 0 ? 0 : kind == 1 ? 8192 : qsizetype(random() % 3000);
            QByteArray bytes(size, char('a' + sent.size() % 26));
            const auto n = std::uint32_t(sent.size());
            chunk.push_back({bytes, 0x0a000000 + n, 1000 * qint64(n) + 1});
            sent.push_back(bytes);
        }
        const int rowsBefore = log.rowCount();
        removals.clear();
        log.append(std::move(chunk));
        const int excess = rowsBefore + count - int(maxEntries);
        QCOMPARE(removals.size(), excess > 0 && rowsBefore > 0 ? 1 : 0);
        if (!removals.isEmpty()) {
            QCOMPARE(removals[0][1].toInt(), 0); // from the front
            QCOMPARE(removals[0][2].toInt(), std::min(excess, rowsBefore) - 1);
        }
    };
    for (int round = 0; round < 200; ++round) {
        appendChunk(1 + int(random() % 40));
        check();
        if (QTest::currentTestFailed())
            return;         // once, rather than at every round after
        if (round == 120) { // emptied, the log counts afresh
            log.FreeLogEntries();
            cleared = sent.size();
            check();
        }
    }
    // One message larger than all the budget keeps its entry, without its bytes.
    ReceivedLog tiny(nullptr, 40);
    tiny.append({{QByteArray("1abc"), 1, 1}, {QByteArray(9, 'x'), 2, 2}});
    QCOMPARE(tiny.rowCount(), 2);
    QVERIFY(tiny.bodyDropped(1));
    QCOMPARE(tiny.keptBytes(), std::size_t(0));
}

QTEST_GUILESS_MAIN(ReceivedLogTest)
#include "ReceivedLogTest.moc"
