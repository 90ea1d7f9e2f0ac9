// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/net/AddressHistory.h"
#include "platform/net/AtomicFileWrite.h"
#include "platform/net/Ipv4.h"
#include "platform/net/RefusalLog.h"

#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QtTest>
#include <arpa/inet.h>

// Covers the address history and its file, the reading of typed host texts, and the limit on log
// lines for refused datagrams. Tables pin single cases, while two tests with a fixed random seed
// check a rule over many inputs: no numeric text is taken for a name or another address, and no
// refusal goes uncounted.
class PlatformNetTest : public QObject {
    Q_OBJECT
private slots:
    void addressHistory_data();
    void addressHistory();
    void addressHistoryKeepsTheNewest25();
    void historyFileText();
    void writeReplacesALinkInsteadOfFollowingIt();
    void writeFailureIsReportedAndLeavesNothing();
    void hostTextForms_data();
    void hostTextForms();
    void noNumericFormIsLookedUpOrReadOtherwise();
    void refusalsAreToldAtMostABurstASecond();
};

void PlatformNetTest::addressHistory_data()
{
    QTest::addColumn<QStringList>("observed");
    QTest::addColumn<QStringList>("written");
    QTest::newRow("never refreshed") << QStringList() << QStringList();
    QTest::newRow("on line to the end")
        << QStringList{"10.0.0.1", "10.0.0.1"} << QStringList{"10.0.0.1"};
    QTest::newRow("never on line") << QStringList{"", "127.0.0.1"} << QStringList();
    // Coming back with the address already filed adds no second entry.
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
    // 30 addresses were filed, so the 5 oldest have gone and the list starts at .6; this number
    // has to follow if MaxEntries changes.
    QCOMPARE(entries.first(), "10.0.0.6");
    QCOMPARE(entries.last(), "10.0.0.30");
}

void PlatformNetTest::historyFileText()
{
    QCOMPARE(::historyFileText({}), QByteArray());
    // Each entry ends with a carriage return and a line feed, the last one too, and no entries
    // give an empty file.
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

    QCOMPARE(writeFileReplacing(history, "10.0.0.1\r\n").text(), QString());

    // A write through the link would have left it a link and changed the target, so both are
    // checked.
    QVERIFY(!QFileInfo(history).isSymLink());
    QFile written(history);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), QByteArray("10.0.0.1\r\n"));
    // The same QFile object is opened a second time, which works because it was closed after
    // writing.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("keep"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::System).size(), 2);
}

void PlatformNetTest::writeFailureIsReportedAndLeavesNothing()
{
    QTemporaryDir dir;
    const QString history = dir.filePath("iphist.dat");
    QVERIFY(QDir(dir.path()).mkdir("iphist.dat")); // rename over a directory fails
    const QString error = writeFileReplacing(history, "10.0.0.1\r\n").text();
    QVERIFY(error.startsWith("Could not write " + history));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"iphist.dat"});
    QVERIFY(!writeFileReplacing(dir.filePath("missing/iphist.dat"), {}).text().isEmpty());
}

void PlatformNetTest::hostTextForms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("address"); // for an address
    const int address = int(HostForm::Address), name = int(HostForm::Name),
              numeric = int(HostForm::OtherNumericForm), ipv6 = int(HostForm::Ipv6Address);
    // Leading zeros are decimal: the C library would read these as octal, elsewhere.
    QTest::newRow("zeros") << "010.207.000.014" << address << "10.207.0.14";
    // In octal the last part would be 8; decimal makes it 10.
    QTest::newRow("zeros, 8 and 9") << "192.168.001.010" << address << "192.168.1.10";
    QTest::newRow("many zeros") << "0000000010.0.0.1" << address << "10.0.0.1";
    QTest::newRow("plain") << "10.207.0.14" << address << "10.207.0.14";
    QTest::newRow("broadcast") << "255.255.255.255" << address << "255.255.255.255";
    QTest::newRow("zero") << "0.0.0.0" << address << "0.0.0.0";
    // What inet_aton takes besides, and what it would make of it.
    QTest::newRow("hexadecimal") << "0x0acf000e" << numeric << "";
    QTest::newRow("hexadecimal parts") << "0x0a.0xcf.0.0x0e" << numeric << "";
    QTest::newRow("two parts") << "10.1" << numeric << "";
    QTest::newRow("three parts") << "10.207.14" << numeric << "";
    QTest::newRow("one number") << "181338126" << numeric << "";
    // As octal this is 192.168.1.1. Zeros do not mean octal here, so the first part is 300, too
    // large for an address, and the text is refused instead of leading to another computer.
    QTest::newRow("octal beyond 255") << "0300.0250.01.01" << numeric << "";
    QTest::newRow("a part beyond 255") << "10.207.0.256" << numeric << "";
    QTest::newRow("five parts") << "10.207.0.1.4" << numeric << "";
    QTest::newRow("empty part") << "10..0.1" << numeric << "";
    QTest::newRow("trailing dot") << "10.207.0.14." << numeric << "";
    QTest::newRow("bare hex prefix") << "0x" << numeric << "";
    QTest::newRow("IPv6 loopback") << "::1" << ipv6 << "";
    QTest::newRow("IPv6 unique local") << "fd00::14" << ipv6 << "";
    QTest::newRow("IPv6 with zone") << "fe80::1%eth0" << ipv6 << "";
    QTest::newRow("IPv6 bracketed") << "[fd00::14]" << ipv6 << "";
    QTest::newRow("IPv4-mapped") << "::ffff:10.207.0.14" << ipv6 << "";
    QTest::newRow("name") << "copy-b" << name << "";
    QTest::newRow("name with digits") << "10.207.example" << name << "";
    QTest::newRow("hex-looking name") << "cafe.example" << name << "";
    QTest::newRow("name and port") << "host:7" << name << "";
    QTest::newRow("full-width digits") << QString::fromUtf8("１０.０.０.１") << name << "";
    QTest::newRow("blank inside") << "10.0.0 .1" << name << "";
    QTest::newRow("empty") << "" << name << "";
}

void PlatformNetTest::hostTextForms()
{
    QFETCH(QString, text);
    QFETCH(int, form);
    QFETCH(QString, address);
    const HostTextForm found = hostTextForm(text);
    QCOMPARE(int(found.form), form);
    // For the other forms the rows carry no address, so there is nothing to compare.
    if (found.form == HostForm::Address)
        QCOMPARE(dottedAddress(found.address), address);
}

// Whatever inet_aton (and so the resolver) would read as an address is either the same address,
// read as four decimal numbers, or refused: never a name, never another address. Seeded random
// texts of the characters that numeric forms are made of.
void PlatformNetTest::noNumericFormIsLookedUpOrReadOtherwise()
{
    QRandomGenerator random(29);
    // The dot stands in here twice, which doubles its share and so raises the number of texts with
    // several parts.
    const QString alphabet = QStringLiteral("0123456789..xXaf ");
    int numeric = 0;
    for (int i = 0; i < 200000; ++i) {
        QString text;
        const int length = 1 + int(random.bounded(18));
        for (int c = 0; c < length; ++c)
            text += alphabet[int(random.bounded(alphabet.size()))];
        // inet_aton acts as the yardstick: texts it rejects say nothing about the rule and are
        // skipped.
        in_addr parsed{};
        if (inet_aton(text.toLatin1().constData(), &parsed) == 0 || text.contains(u' '))
            continue; // glibc's resolver takes no trailing text
        ++numeric;
        const HostTextForm form = hostTextForm(text);
        // Taking such a text for a name would send it to the resolver, which would read it by its
        // own rules and might reach another address.
        QVERIFY2(form.form == HostForm::Address || form.form == HostForm::OtherNumericForm,
                 qPrintable(text));
        if (form.form != HostForm::Address)
            continue;
        // Read as decimal, part by part, whatever its zeros.
        const QStringList parts = text.split(u'.');
        QCOMPARE(parts.size(), 4);
        std::uint32_t decimal = 0;
        for (const QString &part : parts) {
            bool digits = false;
            const uint value = part.toUInt(&digits, 10);
            QVERIFY2(digits && value <= 255, qPrintable(text));
            decimal = (decimal << 8) | value;
        }
        QCOMPARE(form.address, decimal);
    }
    QVERIFY(numeric > 1000); // the attack reached the forms it is about
}

// Refusals 0 to 2 ms apart for about 20 s, across the wrap of the 32-bit clock: no more than
// Burst lines in each second, and each refusal either told or counted in a later line.
void PlatformNetTest::refusalsAreToldAtMostABurstASecond()
{
    static QStringList lines; // the handler is a plain function
    lines.clear();
    QLoggingCategory::setFilterRules(QStringLiteral("quillbeacon.net.debug=true"));
    const QtMessageHandler before = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &line) { lines << line; });
    RefusalLog log;
    QRandomGenerator random(7);
    // About five seconds before the 32-bit clock runs over, so roughly a quarter of the run lies
    // before the wrap and the rest after it.
    const std::uint32_t start = 0xffffffffu - 5000;
    std::uint32_t now = start;
    const int refusals = 20000;
    for (int i = 0; i < refusals; ++i) {
        // Unsigned addition, so it wraps to 0 by definition. Steps of 0, 1 or 2 average 1 ms,
        // which makes 20000 refusals last about 20 s.
        now += random.bounded(3);
        log.refused({1, 2}, 1, "why", now);
    }
    log.refused({1, 2}, 1, "why", now + 1000); // its second tells the count of the one before
    // Put back before the checks, since a failing check returns at once and would leave the
    // handler installed for whatever runs next.
    qInstallMessageHandler(before);
    QLoggingCategory::setFilterRules({});

    // The unsigned difference is right across the wrap. About 20000 ms give 20 whole seconds, and
    // 2 more allow for the started second and the one of the extra refusal.
    const auto seconds = qsizetype(std::uint32_t(now - start) / 1000 + 2);
    const qsizetype told =
        lines.filter(QStringLiteral("Not answered: 1 bytes from 0.0.0.1:2, why")).size();
    QVERIFY2(told <= RefusalLog::Burst * seconds, qPrintable(QString::number(told)));
    long counted = 0;
    static const QRegularExpression more(QStringLiteral("^Refused (\\d+) more"));
    for (const QString &line : lines)
        if (const QRegularExpressionMatch match = more.match(line); match.hasMatch())
            counted += match.captured(1).toLong();
    // The refusal after the loop is the one added here. A refusal neither written nor counted
    // would make the sum too small, one both written and counted too large.
    QCOMPARE(told + counted, refusals + 1);
}

QTEST_GUILESS_MAIN(PlatformNetTest)
#include "PlatformNetTest.moc"
