#include "MessageText.h"

#include "platform/net/UdpSocket.h"
#include "platform/text/LocaleTime.h"

#include <QCoreApplication>
#include <algorithm>

QStringList bodyLines(const QString &body)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(body.sliced(start, i - start));
        if (c == u'\r' && i + 1 < body.size() && body[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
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
    return QStringLiteral("(The text of this message was dropped to make room for newer ones.)");
}

QString dateTimeText(const QDateTime &moment)
{
    return dateTimeText(moment, LocaleTime());
}

QString dateTimeText(const QDateTime &moment, const LocaleTime &locale)
{
    const QString date = locale.date(moment);
    if (moment.time() == QTime(0, 0))
        return date;
    return date + u' ' + locale.time(moment);
}

QString logCaption(const QString &senderAddress, const QString &dateTime)
{
    return senderAddress + QStringLiteral(" on ") + dateTime;
}

QString hostFromCaption(const QString &caption)
{
    const qsizetype on = caption.indexOf(QLatin1String("on"));
    return on <= 0 ? QString() : caption.first(on - 1);
}

QString messageTooLongText(qsizetype bodyBytes)
{
    return QStringLiteral("The message is too long to send: it takes %1 bytes, and at most %2 fit "
                          "in one message.")
        .arg(bodyBytes)
        .arg(MaxDatagramSize - 1);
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
        list += QStringLiteral(" and %1 more").arg(characters.size() - Named);
    return QStringLiteral("The message was not sent: this locale's character set, %1, cannot "
                          "carry %2.")
        .arg(charsetName, list);
}

QString immediateNoticeText(const QString &senderAddress, int senderPort, const QString &dateTime,
                            const QString &body)
{
    return QStringLiteral("From ") + senderAddress + QStringLiteral(" port ") +
           QString::number(senderPort) + QStringLiteral(" on ") + dateTime +
           QStringLiteral(" , message : \r\n ") + body;
}

namespace {

QString failureReason(SendFailure failure, std::chrono::milliseconds timeout, std::uint16_t port)
{
    const QString letIn = QStringLiteral(
        "sudo ufw allow Quillbeacon, or sudo firewall-cmd --permanent --add-service=quillbeacon "
        "&& sudo firewall-cmd --reload");
    switch (failure) {
    case SendFailure::None:
        break;
    case SendFailure::NoAnswer: {
        const QString seconds = QString::number(double(timeout.count()) / 1000.0, 'g', 3);
        return seconds == QLatin1String("1")
                   ? QStringLiteral("No answer within 1 second.")
                   : QStringLiteral("No answer within %1 seconds.").arg(seconds);
    }
    case SendFailure::NameNotFound:
        return QStringLiteral("The name was not found.");
    case SendFailure::NetworkUnreachable:
        return QStringLiteral("The network is unreachable.");
    case SendFailure::HostUnreachable:
        return QStringLiteral("The computer is unreachable: it does not answer on the network.");
    case SendFailure::PortClosed:
        return QStringLiteral("Nothing receives on UDP port %1 there. Check that Quillbeacon runs "
                              "there and that its firewall lets it in: %2.")
            .arg(port)
            .arg(letIn);
    case SendFailure::Filtered:
        return QStringLiteral("A firewall refused the message. On that computer, let Quillbeacon "
                              "in: %1.")
            .arg(letIn);
    case SendFailure::FilteredHere:
        return QStringLiteral("This computer's firewall does not let the message out to UDP port "
                              "%1.")
            .arg(port);
    case SendFailure::NotAcknowledgement:
        return QStringLiteral("The computer answered with something that is not the message.");
    case SendFailure::NotReceivingHere:
        return QStringLiteral("This copy does not receive, so whatever holds UDP port ") +
               QString::number(port) + QStringLiteral(" on this computer got the message.");
    case SendFailure::NotSent:
        return QStringLiteral("The message could not leave this computer.");
    case SendFailure::NotAnAddress:
        return QCoreApplication::translate(
            "SendFailure", "An IPv4 address is four decimal numbers from 0 to 255 separated by "
                           "dots, such as 192.168.1.10; shortened, octal and hexadecimal forms "
                           "are not taken.");
    case SendFailure::Ipv6Address:
        return QCoreApplication::translate(
            "SendFailure",
            "IPv6 addresses are not supported; use the computer's IPv4 address or its name.");
    }
    return {};
}

} // namespace

QString sendFailedText(const QString &hostText, SendFailure failure,
                       std::chrono::milliseconds timeout, std::uint16_t port, const SentTo &sentTo)
{
    const QString first = QStringLiteral("Send To ") + hostText + QStringLiteral(" Fail !");
    QStringList lines{first};
    const bool oneAsTyped = sentTo.tried.size() == 1 && sentTo.untried.empty() &&
                            dottedAddress(sentTo.tried.front().address) == hostText;
    if (sentTo.tried.empty() || oneAsTyped) {
        lines << failureReason(failure, timeout, port);
    } else {
        // Which computer each address was is what the user must see: the name stood for them.
        for (const SendAttempt &attempt : sentTo.tried)
            //: An address of the host that a send tried, and why it failed there.
            lines << QCoreApplication::translate("SendFailure", "Tried %1: %2")
                         .arg(dottedAddress(attempt.address),
                              failureReason(attempt.failure, timeout, port));
        if (!sentTo.untried.empty()) {
            QStringList untried;
            for (const std::uint32_t address : sentTo.untried)
                untried << dottedAddress(address);
            //: The host's other addresses, not tried since no answer is no proof that the
            //: message did not arrive.
            lines << QCoreApplication::translate("SendFailure", "Not tried: %1.")
                         .arg(untried.join(QStringLiteral(", ")));
        }
    }
    lines.removeAll(QString());
    return lines.join(QStringLiteral("\r\n"));
}

QString waitingText(const QStringList &hosts)
{
    if (hosts.isEmpty())
        return {};
    if (hosts.size() == 1)
        return QStringLiteral("Waiting for %1...").arg(hosts.front());
    // One arg call: a host's own "%2" stays as typed.
    return QStringLiteral("Waiting for %1 and %2 more...")
        .arg(hosts.front(), QString::number(hosts.size() - 1));
}
