// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/MessageNotifier.h"

#include "platform/net/Ipv4.h"

#include <QtTest>

namespace {
// Checks the text and the timing of desktop notifications for unseen messages. Each row lists
// arrivals as an address and an urgent flag; the test feeds them one by one into an
// UnseenMessages, turns that into a DesktopNotification and compares summary, body and urgency.
// The other tests call the helpers for the one-line body, the markup escaping and the wait before
// the next notification directly, with no desktop involved.
struct Arrival {
    const char *sender;
    bool immediate = false;
};
} // namespace

// Lets the list travel through a test data column, which holds QVariants. The macro specializes a
// Qt template, so it stands outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<Arrival>)

// What one notification says of the messages that arrived unseen, and how often one goes.
class MessageNotifierTest : public QObject {
    Q_OBJECT
private slots:
    void notification_data();
    void notification();
    void line_data();
    void line();
    void bodyMarkup();
    void delay();
};

void MessageNotifierTest::notification_data()
{
    QTest::addColumn<QList<Arrival>>("arrivals");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<bool>("critical");
    QTest::newRow("one") << QList<Arrival>{{"10.0.0.1"}} << "Message from 10.0.0.1" << false;
    QTest::newRow("one Immediately")
        << QList<Arrival>{{"10.0.0.1", true}} << "Message from 10.0.0.1" << true;
    // One urgent message among the three makes the whole notification critical, though the newest
    // one is not urgent.
    QTest::newRow("three from one sender, one of them Immediately")
        << QList<Arrival>{{"10.0.0.1"}, {"10.0.0.1", true}, {"10.0.0.1"}}
        << "3 messages from 10.0.0.1" << true;
    QTest::newRow("two senders: the newest's first")
        << QList<Arrival>{{"10.0.0.1"}, {"10.0.0.2"}, {"10.0.0.1"}, {"10.0.0.2"}}
        << "4 messages from 10.0.0.2 and 10.0.0.1" << false;
    // Five messages from four addresses: only the newest sender is named, even though it had also
    // written earlier.
    QTest::newRow("three senders and more")
        << QList<Arrival>{{"10.0.0.1"}, {"10.0.0.2"}, {"10.0.0.3"}, {"10.0.0.4"}, {"10.0.0.2"}}
        << "5 messages from 10.0.0.2 and others" << false;
}

void MessageNotifierTest::notification()
{
    QFETCH(QList<Arrival>, arrivals);
    QFETCH(QString, summary);
    QFETCH(bool, critical);
    UnseenMessages unseen;
    // Starts above zero so that a count or an index from zero cannot pass for the row: after one
    // arrival newestRow must be 40.
    int row = 40;
    for (const Arrival &arrival : arrivals)
        addUnseen(unseen, row++, *parseDottedAddress(QLatin1String(arrival.sender)),
                  arrival.immediate);
    QCOMPARE(unseen.newestRow, row - 1);
    // The trailing line break must be gone from the body.
    const DesktopNotification shown = unseenNotification(unseen, QStringLiteral("the newest\r\n"));
    QCOMPARE(shown.summary, summary);
    QCOMPARE(shown.body, QStringLiteral("the newest"));
    QCOMPARE(shown.critical, critical);
}

void MessageNotifierTest::line_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line");
    const QString longest(NotificationLineLength, u'x');
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("one line") << "Lunch?"
                              << "Lunch?";
    QTest::newRow("CR LF, CR, LF") << "a\r\nb"
                                   << "a";
    QTest::newRow("lone CR") << "a\rb"
                             << "a";
    // The empty line and the line of two spaces are skipped, the tab before "soon" becomes one
    // space, and "later" is dropped as a second line.
    QTest::newRow("blank lines first") << "\r\n  \n\tsoon\nlater"
                                       << " soon";
    QTest::newRow("only blank lines") << "\r\n \r\n"
                                      << "";
    // A control character becomes its picture at U+2400 plus its code, so 0x1b gives U+241B; DEL
    // gives U+2421, and the override, which has no picture, is spelled out.
    QTest::newRow("control characters") << QString::fromUtf8("a\x01\x1b[31m\tb\x7f\u202E")
                                        << QString::fromUtf8("a\u2401\u241B[31m b\u2421<U+202E>");
    QTest::newRow("markup stays text") << "<b>&amp;</b>"
                                       << "<b>&amp;</b>";
    QTest::newRow("as long as shown") << longest << longest;
    // One character too many costs two, because the ellipsis has to fit within
    // NotificationLineLength as well.
    QTest::newRow("longer: cut") << longest + u'y'
                                 << longest.left(NotificationLineLength - 1) + u'…';
    // Each emoji takes two UTF-16 units. A plain cut at NotificationLineLength - 1 would keep half
    // of the first one, so it goes whole and the result is one unit shorter than the limit.
    QTest::newRow("a character is never split")
        << QString(NotificationLineLength - 2, u'x') + QString::fromUtf8("😀😀")
        << QString(NotificationLineLength - 2, u'x') + u'…';
}

void MessageNotifierTest::line()
{
    QFETCH(QString, text);
    QFETCH(QString, line);
    QCOMPARE(notificationLine(text), line);
}

void MessageNotifierTest::bodyMarkup()
{
    // The ampersand of an existing "&lt;" is escaped too, giving "&amp;lt;", so text that looks
    // like an entity is shown as typed. Quotes stay as they are.
    QCOMPARE(bodyMarkupEscaped(QStringLiteral("<b>Tom & \"Jerry\"</b> <a href='x'>&lt;")),
             QStringLiteral("&lt;b&gt;Tom &amp; \"Jerry\"&lt;/b&gt; &lt;a href='x'&gt;&amp;lt;"));
}

void MessageNotifierTest::delay()
{
    using namespace std::chrono_literals;
    // Read once and passed in, so the expected waits are exact however slowly the test runs.
    const auto now = std::chrono::steady_clock::now();
    QCOMPARE(notificationDelay(std::nullopt, now), 0ms);
    QCOMPARE(notificationDelay(now, now), NotificationInterval);
    QCOMPARE(notificationDelay(now - 300ms, now), NotificationInterval - 300ms);
    QCOMPARE(notificationDelay(now - NotificationInterval, now), 0ms);
    // Long after the last notification the wait is zero, not negative.
    QCOMPARE(notificationDelay(now - 1h, now), 0ms);
}

QTEST_GUILESS_MAIN(MessageNotifierTest)
#include "MessageNotifierTest.moc"
