// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageText.h"

#include "platform/net/UdpSocket.h"
#include "platform/text/LocaleTime.h"

#include <QCoreApplication>
#include <QLocale>
#include <algorithm>
#include <limits>

QStringList bodyLines(const QString &body)
{
    QStringList lines;
    // start is where the current line begins, i the character looked at. For "a\r\n\r\nb" the
    // lines are "a", "" and "b".
    qsizetype start = 0;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(body.sliced(start, i - start));
        // The LF of a CR LF pair is stepped over here, or it would count as a second break and add
        // an empty line.
        if (c == u'\r' && i + 1 < body.size() && body[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // Text after the last break is a line too. With "a\n" start is 2, the size, so nothing is
    // added; an empty body gives no lines.
    if (start < body.size())
        lines.append(body.sliced(start));
    return lines;
}

QString viewerText(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + u'\n';
    return text;
}

QString droppedBodyText()
{
    return QCoreApplication::translate(
        "MessageText", "(The text of this message was dropped to make room for newer ones.)");
}

QString removedEntriesText(std::uint64_t removed)
{
    // The count picks the plural form; the number itself may be beyond an int's.
    const int form = int(std::min<std::uint64_t>(removed, std::numeric_limits<int>::max()));
    //: %1 is a number, as large as billions; the messages were the log's oldest entries
    return QCoreApplication::translate(
               "MessageText", "%1 older message(s) were removed to make room.", nullptr, form)
        .arg(QLocale().toString(qulonglong(removed)));
}

QString dateTimeText(const QDateTime &moment)
{
    return dateTimeText(moment, LocaleTime());
}

QString dateTimeText(const QDateTime &moment, const LocaleTime &locale)
{
    const QString date = locale.date(moment);
    // Milliseconds count: 00:00:00.500 is not midnight and gets its time.
    if (moment.time() == QTime(0, 0))
        return date;
    return date + u' ' + locale.time(moment);
}

QString logCaption(const QString &senderAddress, const QString &dateTime)
{
    //: A log entry: the sender's address and the date and time of arrival. Keep %1 first and %2
    //: last: the host is read back from the text before the words between them.
    return QCoreApplication::translate("MessageText", "%1 on %2").arg(senderAddress, dateTime);
}

QString hostFromCaption(const QString &caption)
{
    // The host is what comes before the caption's first separating word, as the log's language
    // writes it: " on " in English.
    const QString format = QCoreApplication::translate("MessageText", "%1 on %2");
    const qsizetype dateAt = format.indexOf(QLatin1String("%2"));
    if (!format.startsWith(QLatin1String("%1")) || dateAt < 2)
        return {};
    const QString between = format.sliced(2, dateAt - 2);
    const QString word = between.trimmed().isEmpty() ? between : between.trimmed();
    const qsizetype leading = between.indexOf(word);
    const qsizetype on = caption.indexOf(word);
    return on <= leading - 1 || on <= 0 ? QString() : caption.first(on - leading);
}

QString messageTooLongText(qsizetype bodyBytes)
{
    return QCoreApplication::translate("MessageText",
                                       "The message is too long to send: it takes %1 bytes, and "
                                       "at most %2 fit in one message.")
        .arg(QString::number(bodyBytes), QString::number(MaxDatagramSize - 1));
}

QString unsendableText(const QList<char32_t> &characters, const QString &charsetName)
{
    constexpr qsizetype Named = 10;
    QStringList names;
    for (const char32_t character : characters.first(std::min(characters.size(), Named))) {
        const QString code =
            QStringLiteral("U+%1").arg(quint32(character), 4, 16, QChar(u'0')).toUpper();
        // Only what can be seen is shown as itself: a lone surrogate, a control or an invisible
        // format character is named by its code alone.
        const bool visible = QChar::isPrint(character) && !QChar::isSurrogate(character) &&
                             QChar::category(character) != QChar::Other_Format;
        names << (visible ? QString::fromUcs4(&character, 1) + QStringLiteral(" (") + code + u')'
                          : code);
    }
    QString list = names.join(QStringLiteral(", "));
    if (characters.size() > Named)
        //: After a list of characters that could not be sent, the number of those not listed.
        list += QCoreApplication::translate("MessageText", " and %1 more")
                    .arg(characters.size() - Named);
    //: %1 is a character set's name (UTF-8, ISO-8859-1), %2 the list of characters.
    return QCoreApplication::translate("MessageText",
                                       "The message was not sent: this locale's character set, "
                                       "%1, cannot carry %2.")
        .arg(charsetName, list);
}

QString immediateNoticeText(const QString &senderAddress, int senderPort, const QString &dateTime,
                            const QString &body)
{
    // The body is the peer's: it is appended, never part of the text that arguments fill.
    //: The heading of an urgent message's notice: the sender's address, its port, the date and
    //: time of arrival; the message follows on the next line.
    return QCoreApplication::translate("MessageText", "From %1 port %2 on %3 , message : ")
               .arg(senderAddress, QString::number(senderPort), dateTime) +
           QStringLiteral("\r\n ") + body;
}

QString arrivalAnnouncement(const QString &senderAddress, const QString &body)
{
    //: Spoken by a screen reader when a message arrives: the sender's address, then its text
    return QCoreApplication::translate("MessageText", "Message from %1: %2")
        .arg(senderAddress, body);
}

QString letInCommands()
{
    return QStringLiteral("sudo ufw allow Quillbeacon\r\nor\r\nsudo firewall-cmd --permanent "
                          "--add-service=quillbeacon\r\nsudo firewall-cmd --reload");
}

namespace {

bool needsLetIn(SendFailure failure)
{
    return failure == SendFailure::PortClosed || failure == SendFailure::Filtered;
}

// The reasons that name the port, as %1.
QString portReason(SendFailure failure)
{
    if (failure == SendFailure::PortClosed)
        //: %1 is a port number. The commands that let the program in follow on lines of
        //: their own.
        return QCoreApplication::translate("MessageText",
                                           "Nothing receives on UDP port %1 there. Check that "
                                           "Quillbeacon runs there and that its firewall lets it "
                                           "in:");
    if (failure == SendFailure::FilteredHere)
        return QCoreApplication::translate("MessageText", "This computer's firewall does not let "
                                                          "the message out to UDP port %1.");
    return QCoreApplication::translate("MessageText",
                                       "This copy does not receive, so whatever holds UDP port "
                                       "%1 on this computer got the message.");
}

QString failureReason(SendFailure failure, std::chrono::milliseconds timeout, std::uint16_t port)
{
    switch (failure) {
    case SendFailure::None:
        break;
    case SendFailure::NoAnswer: {
        const QString seconds = QString::number(double(timeout.count()) / 1000.0, 'g', 3);
        return seconds == QLatin1String("1")
                   ? QCoreApplication::translate("MessageText", "No answer within 1 second.")
                   //: %1 is a number of seconds, possibly with a fraction (1.5).
                   : QCoreApplication::translate("MessageText", "No answer within %1 seconds.")
                         .arg(seconds);
    }
    case SendFailure::NameNotFound:
        return QCoreApplication::translate("MessageText", "The name was not found.");
    case SendFailure::NetworkUnreachable:
        return QCoreApplication::translate("MessageText", "The network is unreachable.");
    case SendFailure::HostUnreachable:
        return QCoreApplication::translate(
            "MessageText", "The computer is unreachable: it does not answer on the network.");
    case SendFailure::PortClosed:
    case SendFailure::FilteredHere:
    case SendFailure::NotReceivingHere:
        return portReason(failure).arg(port);
    case SendFailure::Filtered:
        //: The commands that let the program in follow on lines of their own.
        return QCoreApplication::translate("MessageText", "A firewall refused the message. On "
                                                          "that computer, let Quillbeacon in:");
    case SendFailure::NotAcknowledgement:
        return QCoreApplication::translate(
            "MessageText", "The computer answered with something that is not the message.");
    case SendFailure::NotSent:
        return QCoreApplication::translate("MessageText",
                                           "The message could not leave this computer.");
    case SendFailure::NotAnAddress:
        return QCoreApplication::translate(
            "MessageText", "An IPv4 address is four decimal numbers from 0 to 255 separated by "
                           "dots, such as 192.168.1.10; shortened, octal and hexadecimal forms "
                           "are not taken.");
    case SendFailure::Ipv6Address:
        return QCoreApplication::translate(
            "MessageText",
            "IPv6 addresses are not supported; use the computer's IPv4 address or its name.");
    }
    return {};
}

} // namespace

QString sendFailedText(const QString &hostText, SendFailure failure,
                       std::chrono::milliseconds timeout, std::uint16_t port, const SentTo &sentTo)
{
    //: The notice of a message that did not arrive; %1 is the host as the user typed it.
    const QString first =
        QCoreApplication::translate("MessageText", "Send To %1 Fail !").arg(hostText);
    QStringList lines{first};
    const bool oneAsTyped = sentTo.tried.size() == 1 && sentTo.untried.empty() &&
                            dottedAddress(sentTo.tried.front().address) == hostText;
    bool letIn = false;
    if (sentTo.tried.empty() || oneAsTyped) {
        lines << failureReason(failure, timeout, port);
        letIn = needsLetIn(failure);
    } else {
        // Which computer each address was is what the user must see: the name stood for them.
        for (const SendAttempt &attempt : sentTo.tried)
            //: An address of the host that a send tried, and why it failed there.
            lines << QCoreApplication::translate("MessageText", "Tried %1: %2")
                         .arg(dottedAddress(attempt.address),
                              failureReason(attempt.failure, timeout, port));
        for (const SendAttempt &attempt : sentTo.tried)
            letIn = letIn || needsLetIn(attempt.failure);
        if (!sentTo.untried.empty()) {
            QStringList untried;
            for (const std::uint32_t address : sentTo.untried)
                untried << dottedAddress(address);
            //: The host's other addresses, not tried since no answer is no proof that the
            //: message did not arrive.
            lines << QCoreApplication::translate("MessageText", "Not tried: %1.")
                         .arg(untried.join(QStringLiteral(", ")));
        }
    }
    lines.removeAll(QString());
    if (letIn)
        lines << letInCommands();
    return lines.join(QStringLiteral("\r\n"));
}

QString waitingText(const QStringList &hosts)
{
    if (hosts.isEmpty())
        return {};
    if (hosts.size() == 1)
        //: The window's last line while a message waits for its answer; %1 is the host.
        return QCoreApplication::translate("MessageText", "Waiting for %1...").arg(hosts.front());
    // One arg call: a host's own "%2" stays as typed.
    const int others = int(hosts.size() - 1);
    //: %1 is a host, %n how many others the message waits for.
    return QCoreApplication::translate("MessageText", "Waiting for %1 and %n more...", nullptr,
                                       others)
        .arg(hosts.front());
}
