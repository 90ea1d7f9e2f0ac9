#include "platform/net/AddressHistory.h"
#include "platform/net/AtomicFileWrite.h"

#include <QtTest>

class PlatformNetTest : public QObject {
    Q_OBJECT
private slots:
    void addressHistory_data();
    void addressHistory();
    void addressHistoryKeepsTheNewest25();
    void historyFileText();
    void writeReplacesALinkInsteadOfFollowingIt();
    void writeFailureIsReportedAndLeavesNothing();
};

void PlatformNetTest::addressHistory_data()
{
    QTest::addColumn<QStringList>("observed");
    QTest::addColumn<QStringList>("written");
    QTest::newRow("never refreshed") << QStringList() << QStringList();
    QTest::newRow("on line to the end")
        << QStringList{"10.0.0.1", "10.0.0.1"} << QStringList{"10.0.0.1"};
    QTest::newRow("never on line") << QStringList{"", "127.0.0.1"} << QStringList();
    QTest::newRow("off line and back")
        << QStringList{"10.0.0.1", "", "10.0.0.1"} << QStringList{"10.0.0.1"};
    QTest::newRow("off line to loopback, back with another")
        << QStringList{"10.0.0.1", "127.0.0.1", "10.0.0.2"} << QStringList{"10.0.0.1", "10.0.0.2"};
    QTest::newRow("off line at the end")
        << QStringList{"10.0.0.1", "10.0.0.2", ""} << QStringList{"10.0.0.2"};
}

void PlatformNetTest::addressHistory()
{
    QFETCH(QStringList, observed);
    QFETCH(QStringList, written);
    AddressHistory history;
    for (const QString &address : observed)
        history.observe(address);
    QCOMPARE(history.entriesAtExit(), written);
}

void PlatformNetTest::addressHistoryKeepsTheNewest25()
{
    AddressHistory history;
    for (int i = 1; i <= 30; ++i) {
        history.observe(QStringLiteral("10.0.0.%1").arg(i));
        history.observe(QString());
    }
    const QStringList entries = history.entriesAtExit();
    QCOMPARE(entries.size(), AddressHistory::MaxEntries);
    QCOMPARE(entries.first(), "10.0.0.6");
    QCOMPARE(entries.last(), "10.0.0.30");
}

void PlatformNetTest::historyFileText()
{
    QCOMPARE(::historyFileText({}), QByteArray());
    QCOMPARE(::historyFileText({"10.0.0.1", "10.0.0.2"}), QByteArray("10.0.0.1\r\n10.0.0.2\r\n"));
}

void PlatformNetTest::writeReplacesALinkInsteadOfFollowingIt()
{
    QTemporaryDir dir;
    const QString target = dir.filePath("target");
    const QString history = dir.filePath("iphist.dat");
    QFile file(target);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("keep");
    file.close();
    QVERIFY(QFile::link(target, history));

    QCOMPARE(writeFileReplacing(history, "10.0.0.1\r\n"), QString());

    QVERIFY(!QFileInfo(history).isSymLink());
    QFile written(history);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), QByteArray("10.0.0.1\r\n"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("keep"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::System).size(), 2);
}

void PlatformNetTest::writeFailureIsReportedAndLeavesNothing()
{
    QTemporaryDir dir;
    const QString history = dir.filePath("iphist.dat");
    QVERIFY(QDir(dir.path()).mkdir("iphist.dat")); // rename over a directory fails
    const QString error = writeFileReplacing(history, "10.0.0.1\r\n");
    QVERIFY(error.startsWith("Could not write " + history));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"iphist.dat"});
    QVERIFY(!writeFileReplacing(dir.filePath("missing/iphist.dat"), {}).isEmpty());
}

QTEST_GUILESS_MAIN(PlatformNetTest)
#include "PlatformNetTest.moc"
