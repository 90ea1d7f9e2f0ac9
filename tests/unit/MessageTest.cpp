#include "Message.h"

#include "platform/Ipv4.h"

#include <QtTest>

class MessageTest : public QObject {
    Q_OBJECT
private slots:
    void datagramFromPriorityAndBody_data();
    void datagramFromPriorityAndBody();
    void firstByteAloneDecidesPriority_data();
    void firstByteAloneDecidesPriority();
    void bodyLines_data();
    void bodyLines();
    void viewerTextEndsEveryLine();
    void hostFromCaption_data();
    void hostFromCaption();
    void captionAndNoticeTexts();
    void dateTimeTextLeavesOutMidnight();
    void acknowledgementMatching_data();
    void acknowledgementMatching();
};

void MessageTest::datagramFromPriorityAndBody_data()
{
    QTest::addColumn<int>("priority");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("datagram");
    QTest::newRow("two lines") << 0 << QByteArray("a\r\nb") << QByteArray("\x30\x61\x0d\x0a\x62");
    QTest::newRow("empty body") << 1 << QByteArray() << QByteArray("1");
    QTest::newRow("body starting with 0") << 1 << QByteArray("0") << QByteArray("10");
    QTest::newRow("bytes pass unchanged")
        << 1 << QByteArray("\xa4\xa4\xa4\xe5\0x", 6) << QByteArray("1\xa4\xa4\xa4\xe5\0x", 7);
}

void MessageTest::datagramFromPriorityAndBody()
{
    QFETCH(int, priority);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, datagram);
    QCOMPARE(buildDatagram(priority, body), datagram);
    QCOMPARE(messageBody(datagram).toByteArray(), body);
}

void MessageTest::firstByteAloneDecidesPriority_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<bool>("immediate");
    QTest::newRow("0") << QByteArray("0hi") << true;
    QTest::newRow("1 with a 0 body") << QByteArray("10") << false;
    QTest::newRow("any other byte") << QByteArray("x0") << false;
    QTest::newRow("digit alone") << QByteArray("0") << true;
}

void MessageTest::firstByteAloneDecidesPriority()
{
    QFETCH(QByteArray, datagram);
    QFETCH(bool, immediate);
    QCOMPARE(isImmediate(datagram), immediate);
}

void MessageTest::bodyLines_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty") << QByteArray("1") << QStringList();
    QTest::newRow("one line") << QByteArray("1x") << QStringList{"x"};
    QTest::newRow("CR LF, ends with a break") << QByteArray("1x\r\ny\r\n") << QStringList{"x", "y"};
    QTest::newRow("lone CR and lone LF") << QByteArray("1a\rb\nc") << QStringList{"a", "b", "c"};
    QTest::newRow("LF CR is two breaks") << QByteArray("1a\n\rb") << QStringList{"a", "", "b"};
    QTest::newRow("a break alone") << QByteArray("1\r\n") << QStringList{""};
    QTest::newRow("empty lines kept") << QByteArray("1\r\n\r\nx") << QStringList{"", "", "x"};
    QTest::newRow("zero byte ends the body") << QByteArray("1ab\0c\r\nd", 8) << QStringList{"ab"};
}

void MessageTest::bodyLines()
{
    QFETCH(QByteArray, datagram);
    QFETCH(QStringList, lines);
    QCOMPARE(::bodyLines(QString::fromLatin1(shownBody(datagram))), lines);
}

void MessageTest::viewerTextEndsEveryLine()
{
    QCOMPARE(viewerText({"x", "y"}), QStringLiteral("x\ny\n"));
    QCOMPARE(viewerText({}), QString());
}

void MessageTest::hostFromCaption_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("host");
    QTest::newRow("own caption") << "10.0.0.7 on 12/22/26 1:02:03 AM UTC"
                                 << "10.0.0.7";
    QTest::newRow("no on") << "10.0.0.7"
                           << "";
    QTest::newRow("on first") << "on the road"
                              << "";
    QTest::newRow("on second") << "xon"
                               << "";
    QTest::newRow("on inside a word") << "Monday"
                                      << "";
    QTest::newRow("first on wins") << "a bon on x"
                                   << "a ";
}

void MessageTest::hostFromCaption()
{
    QFETCH(QString, caption);
    QFETCH(QString, host);
    QCOMPARE(::hostFromCaption(caption), host);
}

void MessageTest::captionAndNoticeTexts()
{
    QCOMPARE(logCaption("10.0.0.7", "22/12/2026 01:02:03"),
             QStringLiteral("10.0.0.7 on 22/12/2026 01:02:03"));
    QCOMPARE(
        immediateNoticeText("10.0.0.7", 40123, "22/12/2026 01:02:03", "a\r\nb"),
        QStringLiteral("From 10.0.0.7 port 40123 on 22/12/2026 01:02:03 , message : \r\n a\r\nb"));
}

void MessageTest::dateTimeTextLeavesOutMidnight()
{
    const QLocale locale(QLocale::English, QLocale::UnitedKingdom);
    const QDate day(2026, 12, 22);
    const QString date = locale.toString(day, QLocale::ShortFormat);
    QCOMPARE(dateTimeText(QDateTime(day, QTime(0, 0)), locale), date);
    const QTime later(0, 0, 0, 1);
    QCOMPARE(dateTimeText(QDateTime(day, later), locale),
             date + u' ' + locale.toString(later, QLocale::LongFormat));
}

void MessageTest::acknowledgementMatching_data()
{
    QTest::addColumn<QString>("hostText");
    QTest::addColumn<bool>("broadcast");
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("matches");
    // The host text "peer" looks up as 10.0.0.2; this machine is 10.0.0.1.
    QTest::newRow("echo from the name's address")
        << "peer" << false << QByteArray("1hi") << "10.0.0.2" << true;
    QTest::newRow("priority digit not compared")
        << "peer" << false << QByteArray("0hi") << "10.0.0.2" << true;
    QTest::newRow("echo from another address")
        << "peer" << false << QByteArray("1hi") << "10.0.0.3" << false;
    QTest::newRow("letter case counts")
        << "peer" << false << QByteArray("1Hi") << "10.0.0.2" << false;
    QTest::newRow("longer body") << "peer" << false << QByteArray("1hi ") << "10.0.0.2" << false;
    QTest::newRow("empty datagram") << "peer" << false << QByteArray() << "10.0.0.2" << false;
    QTest::newRow("source equals the text")
        << "10.0.0.9" << false << QByteArray("1hi") << "10.0.0.9" << true;
    QTest::newRow("broadcast, another machine")
        << "255.255.255.255" << true << QByteArray("1hi") << "10.0.0.7" << true;
    QTest::newRow("broadcast, own echo")
        << "255.255.255.255" << true << QByteArray("1hi") << "10.0.0.1" << false;
    QTest::newRow("broadcast, loopback")
        << "255.255.255.255" << true << QByteArray("1hi") << "127.0.0.1" << false;
    QTest::newRow("broadcast, other body")
        << "10.0.0.255" << true << QByteArray("1ho") << "10.0.0.7" << false;
}

void MessageTest::acknowledgementMatching()
{
    QFETCH(QString, hostText);
    QFETCH(bool, broadcast);
    QFETCH(QByteArray, datagram);
    QFETCH(QString, source);
    QFETCH(bool, matches);
    AcknowledgementTarget target{hostText,
                                 hostText == "peer" ? parseDottedAddress("10.0.0.2")
                                                    : parseDottedAddress(hostText),
                                 "hi", std::nullopt};
    if (broadcast)
        target.broadcastFromOwnAddresses =
            std::vector<std::uint32_t>{*parseDottedAddress("10.0.0.1"), LoopbackIpv4Address};
    QCOMPARE(isAcknowledgement(target, datagram, *parseDottedAddress(source)), matches);
}

QTEST_GUILESS_MAIN(MessageTest)
#include "MessageTest.moc"
