#include "MessageText.h"

#include "platform/LocaleTime.h"
#include "platform/UdpSocket.h"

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
