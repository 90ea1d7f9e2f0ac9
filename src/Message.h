#pragma once

// The wire format: a message is one UDP datagram, a priority digit ("0" Immediately, "1" Normal)
// followed by the body's bytes; its acknowledgement is the same datagram echoed byte for byte.
// Beside it, the texts that a received message becomes.

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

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

// The locale's short date and, unless it is exactly midnight, a blank and its long time.
QString dateTimeText(const QDateTime &moment, const QLocale &locale = QLocale::system());

QString logCaption(const QString &senderAddress, const QString &dateTime);
// The sender named by a log caption: what stands before its first "on", less the one character
// before that.
QString hostFromCaption(const QString &caption);

QString immediateNoticeText(const QString &senderAddress, int senderPort, const QString &dateTime,
                            const QString &body);
