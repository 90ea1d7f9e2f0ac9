// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageNotifier.h"

#include "model/PeerText.h"
#include "platform/net/Ipv4.h"

#include <QCoreApplication>
#include <algorithm>

using Clock = std::chrono::steady_clock;

void addUnseen(UnseenMessages &unseen, int row, std::uint32_t sender, bool immediate)
{
    ++unseen.count;
    unseen.newestRow = row;
    unseen.newestSender = sender;
    // Three senders are enough to tell one, two and more apart, so the list stops there: messages
    // from A, B, A, C, D leave A, B, C with a count of 5.
    if (unseen.senders.size() < 3 &&
        std::ranges::find(unseen.senders, sender) == unseen.senders.end())
        unseen.senders.push_back(sender);
    // One immediate message makes the whole tally immediate until it is cleared.
    unseen.immediate = unseen.immediate || immediate;
}

QString unseenSummary(const UnseenMessages &unseen)
{
    const QString newest = dottedAddress(unseen.newestSender);
    //: A notification's title; %1 is the sender's address.
    if (unseen.count <= 1)
        return QCoreApplication::translate("MessageNotifier", "Message from %1").arg(newest);
    const int count = unseen.count;
    switch (unseen.senders.size()) {
    case 1:
        //: A notification's title: %n messages, all from the address %1.
        return QCoreApplication::translate("MessageNotifier", "%n messages from %1", nullptr, count)
            .arg(newest);
    case 2: {
        // The senders are in order of first arrival, and the newest message may come from either.
        // If A wrote, then B, then A again, the newest is A and the other is B.
        const std::uint32_t other =
            unseen.senders[0] == unseen.newestSender ? unseen.senders[1] : unseen.senders[0];
        //: A notification's title: %n messages from two addresses, the newest's sender first.
        return QCoreApplication::translate("MessageNotifier", "%n messages from %1 and %2", nullptr,
                                           count)
            .arg(newest, dottedAddress(other));
    }
    default:
        //: A notification's title: %n messages from more than two addresses, the newest's first.
        return QCoreApplication::translate("MessageNotifier", "%n messages from %1 and others",
                                           nullptr, count)
            .arg(newest);
    }
}

QString notificationLine(const QString &text)
{
    QString line;
    // Finds the first line that isn't blank. A carriage return followed by a line feed yields an
    // empty line in between, which is skipped like any other; if all lines are blank the result is
    // empty.
    for (qsizetype start = 0; start <= text.size();) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n' &&
               text[end] != QChar::LineSeparator && text[end] != QChar::ParagraphSeparator)
            ++end;
        line = text.mid(start, end - start);
        if (!line.trimmed().isEmpty())
            break;
        line.clear();
        start = end + 1;
    }
    line = withLayoutControlsShown(line);
    line.replace(u'\t', u' ');
    // Measured after the replacements above, so the limit applies to the text as shown.
    if (line.size() > NotificationLineLength) {
        // One place is left for the ellipsis, so the result is no longer than the limit. If the
        // cut falls between the halves of a surrogate pair it moves back by one.
        qsizetype cut = NotificationLineLength - 1;
        if (line[cut].isLowSurrogate())
            --cut; // a character is never split
        line = line.left(cut) + QChar(0x2026);
    }
    return line;
}

DesktopNotification unseenNotification(const UnseenMessages &unseen, const QString &newestText)
{
    return {unseenSummary(unseen), notificationLine(newestText), unseen.immediate};
}

std::chrono::milliseconds notificationDelay(std::optional<Clock::time_point> lastShown,
                                            Clock::time_point now)
{
    if (!lastShown || now - *lastShown >= NotificationInterval)
        return std::chrono::milliseconds(0);
    // Rounded up, since rounding down would let the timer fire before the interval is over: 1.2 ms
    // left become 2 ms.
    return std::chrono::ceil<std::chrono::milliseconds>(*lastShown + NotificationInterval - now);
}

MessageNotifier::MessageNotifier(std::function<QString(int)> textOf, QObject *parent)
    : QObject(parent), textOf_(std::move(textOf)),
      desktop_(QCoreApplication::applicationName(), QStringLiteral(QUILLBEACON_APP_ID))
{
    due_.setSingleShot(true);
    connect(&due_, &QTimer::timeout, this, &MessageNotifier::showUnseen);
    // shownRow_ is read when the notification is activated, not when it is shown, so it includes
    // the shifts made by rowsRemoved in the meantime.
    connect(&desktop_, &DesktopNotifications::activated, this,
            [this](const QByteArray &token) { emit entryChosen(shownRow_, token); });
    // Dismissed or expired: what it told of counts as seen; later arrivals make a new one.
    connect(&desktop_, &DesktopNotifications::closed, this, [this] { unseen_ = sinceShown_; });
}

// Keeps two tallies: unseen_ is what the next notification tells, sinceShown_ whether there is
// anything new to tell. A timer already running is left alone, so steady arrivals can't keep
// putting the notification off.
void MessageNotifier::arrived(int row, std::uint32_t sender, bool immediate)
{
    addUnseen(unseen_, row, sender, immediate);
    addUnseen(sinceShown_, row, sender, immediate);
    // Even at once, the notification waits for the event loop: a burst read in one go makes one.
    if (!due_.isActive())
        due_.start(notificationDelay(lastShown_, Clock::now()));
}

void MessageNotifier::seen()
{
    unseen_ = {};
    sinceShown_ = {};
    due_.stop();
    shownRow_ = -1;
    // The flag is cleared before the call, so a second seen() in a row doesn't withdraw again.
    if (std::exchange(shown_, false))
        desktop_.withdraw();
}

// Keeps the remembered rows on the same messages when the oldest go. Removing 3 turns row 5 into
// 2; row 1 was among those removed and becomes -1, and a row already at -1 stays there.
void MessageNotifier::rowsRemoved(int count)
{
    for (int *row : {&unseen_.newestRow, &sinceShown_.newestRow, &shownRow_})
        *row = *row >= count ? *row - count : -1;
}

void MessageNotifier::showUnseen()
{
    if (sinceShown_.count == 0)
        return;
    lastShown_ = Clock::now();
    shownRow_ = unseen_.newestRow;
    shown_ = true;
    // Only this tally starts over; unseen_ goes on, so after a notification of 2 messages, 3 more
    // make the next one tell of 5.
    sinceShown_ = {};
    desktop_.show(unseenNotification(unseen_, textOf_(shownRow_)));
}
