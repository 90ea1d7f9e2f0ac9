// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesktopNotifications.h"

#include "platform/Logging.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QtGlobal>
#include <utility>

namespace {
const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");
// Copies Service, so it must stay below it: objects in one source file are initialised from top to
// bottom.
const QString Interface = Service;
const QString DefaultAction = QStringLiteral("default");
// The urgency hint travels as a D-Bus byte, which QtDBus makes from a uchar; an int here would go
// out as another type.
constexpr uchar NormalUrgency = 1;
constexpr uchar CriticalUrgency = 2;
constexpr int ServerDefaultExpiry = -1;

QDBusMessage serviceCall(const QString &method)
{
    return QDBusMessage::createMethodCall(Service, Path, Interface, method);
}
} // namespace

// A single pass over the source text, so the ampersands of the entities it adds are not escaped
// again. The five characters a<b&c come out as twelve: 1 + 4 + 1 + 5 + 1.
QString bodyMarkupEscaped(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'&')
            escaped += QStringLiteral("&amp;");
        else if (c == u'<')
            escaped += QStringLiteral("&lt;");
        else if (c == u'>')
            escaped += QStringLiteral("&gt;");
        else
            escaped += c;
    }
    return escaped;
}

DesktopNotifications::DesktopNotifications(QString appName, QString iconName, QObject *parent)
    : QObject(parent), appName_(std::move(appName)), iconName_(std::move(iconName))
{}

void DesktopNotifications::show(const DesktopNotification &notification)
{
    // A newer notification overwrites one still waiting and cancels a waiting withdrawal. Together
    // with withdraw(), this keeps at most one of the two requests pending.
    next_ = notification;
    withdrawNext_ = false;
    sendNext();
}

void DesktopNotifications::withdraw()
{
    next_.reset();
    withdrawNext_ = true;
    sendNext();
}

// The one place that decides what goes to the server next. Both requests and every reply handler
// end here, so whatever was asked for while a call was out is picked up when its reply or error
// arrives. A withdrawal is looked at first, then a waiting notification.
void DesktopNotifications::sendNext()
{
    if (callOut_)
        return;
    if (!listening_) {
        // The session bus is asked for only once the program's start has made sure that a bus
        // which does not answer is not used (SessionBusProbe.h).
        QDBusConnection bus = QDBusConnection::sessionBus();
        connected_ = bus.isConnected();
        // Set whether or not the bus is connected: the connection is tried once, and without it
        // every later request is dropped below.
        listening_ = true;
        // No sender named: Qt then adds the match rules without waiting for the bus. Signals
        // are checked against the server's name here instead.
        if (connected_) {
            bus.connect({}, Path, Interface, QStringLiteral("ActionInvoked"), this,
                        SLOT(actionInvoked(QDBusMessage)));
            bus.connect({}, Path, Interface, QStringLiteral("ActivationToken"), this,
                        SLOT(activationToken(QDBusMessage)));
            bus.connect({}, Path, Interface, QStringLiteral("NotificationClosed"), this,
                        SLOT(notificationClosed(QDBusMessage)));
        }
    }
    if (!connected_) {
        next_.reset();
        withdrawNext_ = false;
        return;
    }
    if (withdrawNext_) {
        withdrawNext_ = false;
        // The id is cleared as it is read, so a second withdrawal finds 0 and sends nothing.
        if (const uint open = std::exchange(shownId_, 0)) {
            QDBusMessage close = serviceCall(QStringLiteral("CloseNotification"));
            close << open;
            callService(close, [this](const QDBusMessage &) { sendNext(); });
        }
        return;
    }
    if (!next_)
        return;
    // The first notification stays in next_ while the capabilities are asked for; the reply
    // handler calls sendNext() again, which then gets to notify().
    if (!capabilities_)
        askCapabilities();
    else
        notify(*std::exchange(next_, std::nullopt));
}

void DesktopNotifications::askCapabilities()
{
    callService(serviceCall(QStringLiteral("GetCapabilities")), [this](const QDBusMessage &reply) {
        const QList<QVariant> arguments = reply.arguments();
        if (reply.type() == QDBusMessage::ReplyMessage && arguments.size() == 1) {
            capabilities_ = arguments.front().toStringList();
            // The reply carries the sender's unique name, the form in which signals name their
            // sender, so fromServer() can compare the two.
            server_ = reply.service();
            qCDebug(lcBus) << "The notification server" << server_ << "can" << *capabilities_;
        } else {
            qCDebug(lcBus) << "No notification server:" << reply.errorMessage();
            next_.reset(); // no service: the notification is dropped, the next one asks again
        }
        sendNext();
    });
}

// Needs capabilities_ to be set, which sendNext() checks before it calls this.
void DesktopNotifications::notify(const DesktopNotification &notification)
{
    const bool markup = capabilities_->contains(QStringLiteral("body-markup"));
    QStringList actions;
    if (capabilities_->contains(QStringLiteral("actions")))
        //: The notification's action: shows the window with the message.
        actions << DefaultAction << QCoreApplication::translate("DesktopNotifications", "Show");
    const QVariantMap hints{
        {QStringLiteral("urgency"),
         QVariant::fromValue(notification.critical ? CriticalUrgency : NormalUrgency)},
        {QStringLiteral("category"), QStringLiteral("im.received")},
        {QStringLiteral("desktop-entry"), iconName_},
    };
    QDBusMessage call = serviceCall(QStringLiteral("Notify"));
    // The arguments follow the order of the Notify method. shownId_ is the id to replace: 0 opens
    // a new notification, while 7 would take the place of an open number 7.
    call << appName_ << shownId_ << iconName_ << notification.summary
         << (markup ? bodyMarkupEscaped(notification.body) : notification.body) << actions << hints
         << ServerDefaultExpiry;
    callService(call, [this](const QDBusMessage &reply) {
        const QList<QVariant> arguments = reply.arguments();
        if (reply.type() == QDBusMessage::ReplyMessage && arguments.size() == 1) {
            shownId_ = arguments.front().toUInt();
            server_ = reply.service();
            qCDebug(lcBus) << "Notification" << shownId_ << "shown";
        } else {
            qCDebug(lcBus) << "The notification was not shown:" << reply.errorMessage();
            // The server went, or does not answer: the next notification asks anew.
            shownId_ = 0;
            // With the capabilities gone, sendNext() asks for them before it sends another
            // notification, so a server started since then is judged by its own list.
            capabilities_.reset();
        }
        sendNext();
    });
}

template <typename Answered>
void DesktopNotifications::callService(const QDBusMessage &call, Answered answered)
{
    callOut_ = true;
    auto *watcher = new QDBusPendingCallWatcher(
        QDBusConnection::sessionBus().asyncCall(call, int(CallBound.count())), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, watcher, answered = std::move(answered)] {
                watcher->deleteLater();
                // Cleared before the handler runs, because the handler calls sendNext(), which
                // returns at once while a call is out. The watcher is still valid for reply()
                // here, since deleteLater() waits for the event loop.
                callOut_ = false;
                answered(watcher->reply());
            });
}

bool DesktopNotifications::fromServer(const QDBusMessage &signal) const
{
    // Anyone on the bus may send these signals; only the server's are about our notification.
    return !server_.isEmpty() && signal.service() == server_ && shownId_ != 0 &&
           signal.arguments().size() == 2 && signal.arguments().front().toUInt() == shownId_;
}

void DesktopNotifications::actionInvoked(const QDBusMessage &signal)
{
    if (fromServer(signal) && signal.arguments().at(1).toString() == DefaultAction)
        emit activated(std::exchange(activationToken_, {}));
}

void DesktopNotifications::activationToken(const QDBusMessage &signal)
{
    // Sent just before the action. Under Wayland a window may take the focus only with the
    // token of the click that asked for it.
    if (fromServer(signal))
        activationToken_ = signal.arguments().at(1).toString().toUtf8();
}

void DesktopNotifications::notificationClosed(const QDBusMessage &signal)
{
    if (!fromServer(signal))
        return;
    // The next notification then goes out with id 0, as a new one.
    shownId_ = 0;
    emit closed();
}
