#pragma once

// The wire format: a message is one UDP datagram of at most MaxDatagramSize bytes, a priority digit
// ("0" Immediately, "1" Normal) followed by the body's bytes; its acknowledgement is the same
// datagram echoed byte for byte.
// Beside it, the texts that a received message becomes.

#include "platform/UdpSocket.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

class LocaleTime;

inline constexpr char ImmediatePriority = '0';

QByteArray buildDatagram(int priorityIndex, QByteArrayView body);

// Only the first byte decides: "0" is Immediately, anything else Normal.
bool isImmediate(QByteArrayView datagram);
QByteArrayView messageBody(QByteArrayView datagram);
// The body as it is shown: a zero byte ends it.
QByteArrayView shownBody(QByteArrayView datagram);

// The body's lines: split at CR LF, lone CR or lone LF; a break at the very end adds no line.
QStringList bodyLines(const QString &body);
// The viewer's text for those lines: each line followed by a line break.
QString viewerText(const QStringList &lines);

// The locale's date and, unless it is exactly midnight, a blank and its time: the forms that
// the program's locale (or `locale`) gives them.
QString dateTimeText(const QDateTime &moment);
QString dateTimeText(const QDateTime &moment, const LocaleTime &locale);

QString logCaption(const QString &senderAddress, const QString &dateTime);
// The sender named by a log caption: what stands before its first "on", less the one character
// before that.
QString hostFromCaption(const QString &caption);

// Said instead of sending when a message does not fit in one datagram.
QString messageTooLongText(qsizetype bodyBytes);
// Said instead of sending when the locale's character set cannot carry some of the message's
// characters: those characters (at most the first ten, with a count of the rest).
QString unsendableText(const QList<char32_t> &characters, const QString &charsetName);

QString immediateNoticeText(const QString &senderAddress, int senderPort, const QString &dateTime,
                            const QString &body);

// What a waiting send takes as its acknowledgement: the message's body echoed back (the priority
// digit is not compared) from the host it went to.
struct AcknowledgementTarget {
    QString hostText;
    std::optional<std::uint32_t> hostAddress; // the host text looked up
    QByteArray body;
    // Set for a broadcast: then an echo from any address but these counts.
    std::optional<std::vector<std::uint32_t>> broadcastFromOwnAddresses;
};
// Whether `source` is where the target's acknowledgement may come from.
bool isFromTarget(const AcknowledgementTarget &target, std::uint32_t source);
bool isAcknowledgement(const AcknowledgementTarget &target, QByteArrayView datagram,
                       std::uint32_t source);
