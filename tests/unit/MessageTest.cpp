// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Message.h"

#include "model/MessageText.h"
#include "platform/net/Ipv4.h"
#include "platform/text/LocaleTime.h"

#include <QTimeZone>
#include <QtTest>

// Checks how messages are put into datagrams and read back, and the texts shown around them. A
// datagram is one priority character followed by the body bytes, and the tests for building,
// priority, body lines and acknowledgements all rest on that layout. The rest compare captions,
// notices, send failures and locale dates with exact strings. Most tests are a pair, a _data
// method that fills the rows and a method of the same name that Qt Test runs once for each row.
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
    void failedSendNamesTheAddressesTried();
    void dateTimeTextIsTheLocalesOwnForm_data();
    void dateTimeTextIsTheLocalesOwnForm();
    void acknowledgementMatching_data();
    void acknowledgementMatching();
};

void MessageTest::datagramFromPriorityAndBody_data()
{
    QTest::addColumn<int>("priority");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("datagram");
    // Priority 0 is sent as the character "0", byte 0x30, not as a zero byte.
    QTest::newRow("two lines") << 0 << QByteArray("a\r\nb") << QByteArray("\x30\x61\x0d\x0a\x62");
    QTest::newRow("empty body") << 1 << QByteArray() << QByteArray("1");
    // The body's own "0" must not be taken for the priority when the datagram is read back.
    QTest::newRow("body starting with 0") << 1 << QByteArray("0") << QByteArray("10");
    // The sizes are given because a zero byte would otherwise end the literal: six body bytes,
    // seven with the priority.
    QTest::newRow("bytes pass unchanged")
        << 1 << QByteArray("\xa4\xa4\xa4\xe5\0x", 6) << QByteArray("1\xa4\xa4\xa4\xe5\0x", 7);
}

void MessageTest::datagramFromPriorityAndBody()
{
    QFETCH(int, priority);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, datagram);
    QCOMPARE(buildDatagram(priority, body), datagram);
    // Reading back must return the same body, including a zero byte and what follows it.
    QCOMPARE(messageBody(datagram).toByteArray(), body);
}

void MessageTest::firstByteAloneDecidesPriority_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<bool>("immediate");
    QTest::newRow("0") << QByteArray("0hi") << true;
    QTest::newRow("1 with a 0 body") << QByteArray("10") << false;
    // Anything but "0" in front counts as not immediate, even a byte that is no priority digit.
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
    // An empty body has no lines at all, while a break alone makes one empty line.
    QTest::newRow("empty") << QByteArray("1") << QStringList();
    QTest::newRow("one line") << QByteArray("1x") << QStringList{"x"};
    // A break ends a line and does not start another, so the final CR LF adds no empty entry.
    QTest::newRow("CR LF, ends with a break") << QByteArray("1x\r\ny\r\n") << QStringList{"x", "y"};
    QTest::newRow("lone CR and lone LF") << QByteArray("1a\rb\nc") << QStringList{"a", "b", "c"};
    // Only CR followed by LF counts as one break; the other way round they are two, with an empty
    // line between them.
    QTest::newRow("LF CR is two breaks") << QByteArray("1a\n\rb") << QStringList{"a", "", "b"};
    QTest::newRow("a break alone") << QByteArray("1\r\n") << QStringList{""};
    QTest::newRow("empty lines kept") << QByteArray("1\r\n\r\nx") << QStringList{"", "", "x"};
    // shownBody stops at the zero byte, although messageBody keeps the bytes after it. The size is
    // needed to get the zero and the rest into the array.
    QTest::newRow("zero byte ends the body") << QByteArray("1ab\0c\r\nd", 8) << QStringList{"ab"};
}

void MessageTest::bodyLines()
{
    QFETCH(QByteArray, datagram);
    QFETCH(QStringList, lines);
    // The leading :: reaches the function under test; without it the name would mean this test
    // method. Latin-1 is enough to decode because the rows hold only ASCII.
    QCOMPARE(::bodyLines(QString::fromLatin1(shownBody(datagram))), lines);
}

void MessageTest::viewerTextEndsEveryLine()
{
    QCOMPARE(viewerText({"x", "y"}), QStringLiteral("x\ny\n"));
    // No lines give an empty text, not a lone line break.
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
    // With "on" at index 0 there is nothing before it, and the length must not drop below zero.
    QTest::newRow("on first") << "on the road"
                              << "";
    QTest::newRow("on second") << "xon"
                               << "";
    // The search does not look for whole words: "on" is found at index 1 of "Monday", and taking
    // off one character leaves nothing.
    QTest::newRow("on inside a word") << "Monday"
                                      << "";
    // The "on" inside "bon", at index 3, is the first, so two characters remain, the space
    // included.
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
    // The same form that hostFromCaption takes apart, so a change to the separator concerns both.
    QCOMPARE(logCaption("10.0.0.7", "22/12/2026 01:02:03"),
             QStringLiteral("10.0.0.7 on 22/12/2026 01:02:03"));
    // The spaces around the comma and the colon and the one after the line break belong to the
    // expected text; the body keeps its own CR LF.
    QCOMPARE(
        immediateNoticeText("10.0.0.7", 40123, "22/12/2026 01:02:03", "a\r\nb"),
        QStringLiteral("From 10.0.0.7 port 40123 on 22/12/2026 01:02:03 , message : \r\n a\r\nb"));
    // What the user typed stays as typed, "%1" and "%2" included.
    QCOMPARE(waitingText({"a%1b%2", "x"}), "Waiting for a%1b%2 and 1 more...");
    QCOMPARE(waitingText({}), "");
    // The seconds in the reason come from the duration passed in, and the "%1" in the host stays
    // as typed.
    QCOMPARE(sendFailedText("h%1", SendFailure::NoAnswer, std::chrono::seconds(60), 7),
             "Send To h%1 Fail !\r\nNo answer within 60 seconds.");
    // Without a reason the text ends after the first line, with no trailing line break.
    QCOMPARE(sendFailedText("h", SendFailure::None, std::chrono::seconds(60), 7),
             "Send To h Fail !");
}

void MessageTest::failedSendNamesTheAddressesTried()
{
    using std::chrono::seconds;
    // The first number of the address is in the highest byte: 0x0a is 10, 0xcf is 207, 0x00 is 0
    // and 0x05 is 5.
    constexpr std::uint32_t first = 0x0acf0005, second = 0x0acf0006; // 10.207.0.5, .6
    const QString noAnswer = QStringLiteral("No answer within 60 seconds.");
    // Sent as typed: nothing to add.
    QCOMPARE(sendFailedText("10.207.0.5", SendFailure::NoAnswer, seconds(60), 7,
                            {{{first, SendFailure::NoAnswer}}, {}}),
             "Send To 10.207.0.5 Fail !\r\n" + noAnswer);
    // Typed otherwise: the address it went to.
    QCOMPARE(sendFailedText("010.207.000.005", SendFailure::NoAnswer, seconds(60), 7,
                            {{{first, SendFailure::NoAnswer}}, {}}),
             "Send To 010.207.000.005 Fail !\r\nTried 10.207.0.5: " + noAnswer);
    // A name: each address, each reason, and what silence left untried.
    QCOMPARE(sendFailedText("office", SendFailure::NoAnswer, seconds(60), 7,
                            {{{first, SendFailure::HostUnreachable}, {second, SendFailure::NoAnswer}},
                             {0x0acf0007}}),
             "Send To office Fail !\r\nTried 10.207.0.5: The computer is unreachable: it does not "
             "answer on the network.\r\nTried 10.207.0.6: " +
                 noAnswer + "\r\nNot tried: 10.207.0.7.");
    // Refused before anything was sent.
    QCOMPARE(sendFailedText("::1", SendFailure::Ipv6Address, seconds(60), 7),
             "Send To ::1 Fail !\r\nIPv6 addresses are not supported; use the computer's IPv4 "
             "address or its name.");
    // A hexadecimal spelling is refused, not converted to an address. Only the start is compared,
    // so the rest of the explanation can be reworded freely.
    QVERIFY(sendFailedText("0x0acf000e", SendFailure::NotAnAddress, seconds(60), 7)
                .startsWith("Send To 0x0acf000e Fail !\r\nAn IPv4 address is four decimal"));
}

void MessageTest::dateTimeTextIsTheLocalesOwnForm_data()
{
    // The reference is the C library's locale data, what `LC_ALL=L TZ=UTC date +'%x %X'` prints:
    // on Linux that is what the locale a user chooses defines, the same data that gives its
    // character set, and it writes every form it defines (Qt 6.4's CLDR forms are not rendered
    // whole: zh_TW's day period "B" comes out as the letter). The 24-hour clock for ms_MY is
    // ours: its data writes a 12-hour clock with empty morning and afternoon markers.
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QString>("morning");   // 05:08:15 UTC
    QTest::addColumn<QString>("afternoon"); // 17:08:15 UTC
    QTest::addColumn<QString>("midnight");  // the date alone
    // The locale is both the row's name and its value. The expected texts are UTF-8 here whatever
    // the locale's own character set is.
    const auto row = [](const char *locale, const char *morning, const char *afternoon,
                        const char *midnight) {
        QTest::newRow(locale) << QByteArray(locale) << QString::fromUtf8(morning)
                              << QString::fromUtf8(afternoon) << QString::fromUtf8(midnight);
    };
    row("C", "12/22/26 05:08:15", "12/22/26 17:08:15", "12/22/26");
    // A 12-hour clock: 17:08:15 is written 05:08:15 and only the marker tells it from the morning.
    row("en_US.UTF-8", "12/22/2026 05:08:15 AM", "12/22/2026 05:08:15 PM", "12/22/2026");
    row("en_GB.UTF-8", "22/12/26 05:08:15", "22/12/26 17:08:15", "22/12/26");
    row("de_DE.UTF-8", "22.12.2026 05:08:15", "22.12.2026 17:08:15", "22.12.2026");
    row("fr_FR.UTF-8", "22/12/2026 05:08:15", "22/12/2026 17:08:15", "22/12/2026");
    row("ru_RU.UTF-8", "22.12.2026 05:08:15", "22.12.2026 17:08:15", "22.12.2026");
    row("zh_TW.UTF-8", "2026年12月22日 05時08分15秒", "2026年12月22日 17時08分15秒",
        "2026年12月22日");
    // The same text as for the UTF-8 locale, so the bytes must be decoded by the locale's
    // character set and not taken as UTF-8.
    row("zh_TW.BIG5", "2026年12月22日 05時08分15秒", "2026年12月22日 17時08分15秒",
        "2026年12月22日");
    row("zh_CN.UTF-8", "2026年12月22日 05时08分15秒", "2026年12月22日 17时08分15秒",
        "2026年12月22日");
    row("zh_CN.GB18030", "2026年12月22日 05时08分15秒", "2026年12月22日 17时08分15秒",
        "2026年12月22日");
    row("ja_JP.UTF-8", "2026年12月22日 05時08分15秒", "2026年12月22日 17時08分15秒",
        "2026年12月22日");
    row("ko_KR.UTF-8", "2026년 12월 22일 05시 08분 15초", "2026년 12월 22일 17시 08분 15초",
        "2026년 12월 22일");
    // The zone name stands between date and time here, and after the time for hi_IN and ms_MY, so
    // the date cannot be had by cutting the zone off the end.
    row("ar_EG.UTF-8", "22 ديس, 2026 UTC 05:08:15 ص", "22 ديس, 2026 UTC 05:08:15 م",
        "22 ديس, 2026");
    // The locale's own digits are expected, not ASCII ones.
    row("fa_IR.UTF-8", "۲۶/۱۲/۲۲ ۰۵:۰۸:۱۵", "۲۶/۱۲/۲۲ ۱۷:۰۸:۱۵", "۲۶/۱۲/۲۲");
    row("hi_IN.UTF-8", "22/12/26 05:08:15 पूर्वाह्न UTC", "22/12/26 05:08:15 अपराह्न UTC", "22/12/26");
    row("ms_MY.UTF-8", "Selasa 22 Dis 2026 05:08:15 UTC", "Selasa 22 Dis 2026 17:08:15 UTC",
        "Selasa 22 Dis 2026");
}

void MessageTest::dateTimeTextIsTheLocalesOwnForm()
{
    QFETCH(QByteArray, locale);
    QFETCH(QString, morning);
    QFETCH(QString, afternoon);
    QFETCH(QString, midnight);
    // The locale is passed in explicitly, so one run can go through them all whatever the
    // environment has set.
    const LocaleTime time(locale.constData());
    // A missing locale fails the row with a hint on how to get it, so it is not mistaken for a
    // wrong format.
    QVERIFY2(time.isValid(),
             qPrintable("the locale " + locale + " is missing: scripts/setup --tests makes it"));
    const QDate day(2026, 12, 22);
    // The time is built in UTC, so the result does not depend on the time zone of the machine that
    // runs the test.
    const auto at = [&](QTime clock) {
        return dateTimeText(QDateTime(day, clock, QTimeZone::utc()), time);
    };
    QCOMPARE(at(QTime(5, 8, 15)), morning);
    QCOMPARE(at(QTime(17, 8, 15)), afternoon);
    // At midnight the zone name goes together with the time: ar_EG, hi_IN and ms_MY expect the
    // bare date.
    QCOMPARE(at(QTime(0, 0)), midnight);
    // Only midnight exactly leaves the time out.
    QVERIFY(at(QTime(0, 0, 0, 1)).startsWith(midnight + u' '));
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
    // The body is compared from the second byte on, so an echo with another priority still counts.
    QTest::newRow("priority digit not compared")
        << "peer" << false << QByteArray("0hi") << "10.0.0.2" << true;
    QTest::newRow("echo from another address")
        << "peer" << false << QByteArray("1hi") << "10.0.0.3" << false;
    QTest::newRow("letter case counts")
        << "peer" << false << QByteArray("1Hi") << "10.0.0.2" << false;
    // The whole body has to be equal; a trailing space is enough to refuse it.
    QTest::newRow("longer body") << "peer" << false << QByteArray("1hi ") << "10.0.0.2" << false;
    // There is not even a priority byte here, so the comparison must cope with a datagram that has
    // no body to look at.
    QTest::newRow("empty datagram") << "peer" << false << QByteArray() << "10.0.0.2" << false;
    QTest::newRow("source equals the text")
        << "10.0.0.9" << false << QByteArray("1hi") << "10.0.0.9" << true;
    // For a broadcast the answer may come from an address other than the one sent to.
    QTest::newRow("broadcast, another machine")
        << "255.255.255.255" << true << QByteArray("1hi") << "10.0.0.7" << true;
    // A broadcast can come back to the machine that sent it, and that must not pass for another
    // computer's answer.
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
    // Starts as a message to a single computer: its address, the body without a priority digit,
    // and no list of own addresses.
    AcknowledgementTarget target{hostText == "peer" ? parseDottedAddress("10.0.0.2")
                                                    : parseDottedAddress(hostText),
                                 "hi", std::nullopt};
    if (broadcast)
        target.broadcastFromOwnAddresses =
            std::vector<std::uint32_t>{*parseDottedAddress("10.0.0.1"), LoopbackIpv4Address};
    QCOMPARE(isAcknowledgement(target, datagram, *parseDottedAddress(source)), matches);
}

QTEST_GUILESS_MAIN(MessageTest)
#include "MessageTest.moc"
