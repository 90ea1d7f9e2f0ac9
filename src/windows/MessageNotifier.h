// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/bus/DesktopNotifications.h"

#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// The messages that arrived while nobody looked at the window, as one notification tells of them.
struct UnseenMessages {
    int count = 0;
    int newestRow = -1; // the newest one's entry in the log
    std::uint32_t newestSender = 0;
    // Distinct senders, at most three: enough to tell one, two and several apart.
    std::vector<std::uint32_t> senders;
    bool immediate = false; // any of them
};

void addUnseen(UnseenMessages &unseen, int row, std::uint32_t sender, bool immediate);

// "Message from A" for one; "3 messages from A", "3 messages from A and B" or "7 messages from A
// and others" for more, A being the newest one's sender.
QString unseenSummary(const UnseenMessages &unseen);

// The longest line a notification shows of a message.
inline constexpr qsizetype NotificationLineLength = 200;

// The message's first line that is not blank, as plain text for a notification: a tab becomes a
// space, the other controls their marks as the window shows them (withLayoutControlsShown), and a
// line longer than NotificationLineLength is cut.
QString notificationLine(const QString &text);

// The notification for what is unseen; `newestText` is the newest message's text. Critical when
// any of them is Immediately.
DesktopNotification unseenNotification(const UnseenMessages &unseen, const QString &newestText);

// Notifications come at most this often: more arrivals update the one shown.
inline constexpr std::chrono::milliseconds NotificationInterval{1000};

// How long the next notification waits: not at all a second after the last one (or when there
// was none), else until then.
std::chrono::milliseconds
notificationDelay(std::optional<std::chrono::steady_clock::time_point> lastShown,
                  std::chrono::steady_clock::time_point now);

// Tells the desktop of messages that arrive while the window is not looked at: one notification
// for all of them until the user looks, updated at most once a second. Clicking it asks for its
// newest entry.
class MessageNotifier : public QObject {
    Q_OBJECT
public:
    // `textOf(row)` is the text of that entry of the log: made only when a notification goes.
    explicit MessageNotifier(std::function<QString(int row)> textOf, QObject *parent = nullptr);

    void arrived(int row, std::uint32_t sender, bool immediate);
    // The log's oldest `count` entries went: the rows remembered are those of the same entries,
    // or -1 for one that went.
    void rowsRemoved(int count);
    // The user looks at the window: what arrived is seen, and the notification goes.
    void seen();

signals:
    // The notification of `row` was clicked; the token brings the window forward (Wayland).
    void entryChosen(int row, const QByteArray &activationToken);

private:
    void showUnseen();

    const std::function<QString(int)> textOf_;
    DesktopNotifications desktop_;
    QTimer due_;
    UnseenMessages unseen_;     // since the user last looked
    UnseenMessages sinceShown_; // of those, the ones that came after the notification was shown
    int shownRow_ = -1;         // the entry of the notification shown, -1 when it went from the log
    bool shown_ = false;        // a notification is on the desktop
    std::optional<std::chrono::steady_clock::time_point> lastShown_;
};
