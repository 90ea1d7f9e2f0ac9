#include "ReceivedLog.h"

#include "Message.h"

#include <QtTest>

class ReceivedLogTest : public QObject {
    Q_OBJECT
private slots:
    void captionsShowEachEntrysOwnArrival();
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
    const QString dateAlone =
        "10.0.0.7 on " + QLocale::system().toString(QDate(2026, 12, 22), QLocale::ShortFormat);
    QCOMPARE(log.caption(1), dateAlone);
    QCOMPARE(log.caption(7), dateAlone);
    QVERIFY(log.caption(2) != dateAlone);
    QVERIFY(log.caption(4) != log.caption(3)); // the next second
}

QTEST_GUILESS_MAIN(ReceivedLogTest)
#include "ReceivedLogTest.moc"
