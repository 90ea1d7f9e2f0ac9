// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

// A notification as the desktop shows it. The body is plain text: what a server would read as
// markup is escaped on the way.
struct DesktopNotification {
    QString summary;
    QString body;
    bool critical = false;
};

// The body as a server that reads markup in bodies shows it as it stands: &, < and > as entities.
QString bodyMarkupEscaped(const QString &text);

// The program's one notification at a time, through the desktop's notification service
// (org.freedesktop.Notifications on the session bus). Every call is asynchronous and bounded:
// without a bus or a service nothing happens, and nothing waits. One call is out at a time, so
// that a notification shown while the last is still open replaces it.
class DesktopNotifications : public QObject {
    Q_OBJECT
public:
    // What a call may take before it is given up.
    static constexpr std::chrono::milliseconds CallBound{3000};

    // Notifications name the program `appName` and show the icon of the theme named `iconName`,
    // the name of the installed desktop entry too.
    DesktopNotifications(QString appName, QString iconName, QObject *parent = nullptr);

    // Shows the notification, in place of the last one if that is still open. Of several shown
    // while a call is out, the last goes when it returns.
    void show(const DesktopNotification &notification);
    // Takes the open notification away.
    void withdraw();

signals:
    // The open notification was clicked (its default action), with the compositor's token for
    // bringing a window forward if the server sent one (empty otherwise).
    void activated(const QByteArray &activationToken);
    // The open notification went: closed by the user, expired, clicked or withdrawn.
    void closed();

private slots:
    void actionInvoked(const QDBusMessage &signal);
    void activationToken(const QDBusMessage &signal);
    void notificationClosed(const QDBusMessage &signal);

private:
    void sendNext();
    void askCapabilities();
    void notify(const DesktopNotification &notification);
    // Sends `call`, and runs `answered` with the reply, or with an error after CallBound.
    template <typename Answered> void callService(const QDBusMessage &call, Answered answered);
    bool fromServer(const QDBusMessage &signal) const;

    const QString appName_;
    const QString iconName_;
    bool connected_ = false;
    bool listening_ = false;
    bool callOut_ = false;
    std::optional<QStringList> capabilities_; // the server's, once asked
    QString server_;                          // its unique name on the bus
    std::optional<DesktopNotification> next_; // to be shown once no call is out
    bool withdrawNext_ = false;
    uint shownId_ = 0;           // the open notification, 0 when none is
    QByteArray activationToken_; // sent just before the action that it goes with
};
