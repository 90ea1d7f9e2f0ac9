// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a message becomes on the screen: its lines, the log caption, the notices and the refusals,
// and the date-time text that the caption and the notice carry.

#include "Message.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <chrono>
#include <cstdint>

class LocaleTime;

// The body's lines: split at CR LF, lone CR or lone LF; a break at the very end adds no line.
QStringList bodyLines(const QString &body);
// The viewer's text for those lines: each line followed by a line break.
QString viewerText(const QStringList &lines);
// What is shown for a message whose bytes the log no longer keeps.
QString droppedBodyText();
// Above the log once its oldest entries had to go: "1,234,567 older messages were removed to make
// room.", the number in the locale's form.
QString removedEntriesText(std::uint64_t removed);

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
// What a screen reader says of an arrival.
QString arrivalAnnouncement(const QString &senderAddress, const QString &body);

// The commands that let the program in through a firewall, the same in every language, each on a
// line of its own as it is typed (a notice keeps such a line unbroken). They follow the reasons
// that end in a colon, once however many addresses failed so.
QString letInCommands();
// The notice of a send that failed: "Send To HOST Fail !", and on a line of its own why, as far as
// the program can tell. `timeout` is how long a send waits; `port` where it was sent. Where the
// send went to an address other than the host text, or to several, each address tried is named
// with its own reason, and those not tried are listed.
QString sendFailedText(const QString &hostText, SendFailure failure,
                       std::chrono::milliseconds timeout, std::uint16_t port,
                       const SentTo &sentTo = {});
// The window's line while sends wait: the most recently pressed first.
QString waitingText(const QStringList &hosts);
