// SPDX-License-Identifier: GPL-3.0-or-later
#include "StatusNotifierWatch.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace {
const QString Service = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString Path = QStringLiteral("/StatusNotifierWatcher");
const QString Interface = QStringLiteral("org.kde.StatusNotifierWatcher");
constexpr int QuestionBoundMs = 3000;
} // namespace

StatusNotifierWatch::StatusNotifierWatch(QDBusConnection bus, QObject *parent)
    : QObject(parent), bus_(std::move(bus)),
      watcher_(Service, bus_, QDBusServiceWatcher::WatchForOwnerChange)
{
    if (!bus_.isConnected()) {
        registered_.setKnown(true);
        return;
    }
    connect(&watcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString &, const QString &, const QString &newOwner) {
                if (newOwner.isEmpty()) {
                    ++asked_; // an answer still on its way is about the watcher that went
                    set(false);
                } else {
                    ask();
                }
            });
    // No sender named: Qt then adds the match rules without asking the bus who owns the name.
    for (const char *signal : {"StatusNotifierHostRegistered", "StatusNotifierHostUnregistered"})
        bus_.connect({}, Path, Interface, QLatin1String(signal), this, SLOT(ask()));
    ask();
}

void StatusNotifierWatch::ask()
{
    QDBusMessage question = QDBusMessage::createMethodCall(
        Service, Path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    question << Interface << QStringLiteral("IsStatusNotifierHostRegistered");
    const quint64 number = ++asked_;
    auto *pending = new QDBusPendingCallWatcher(bus_.asyncCall(question, QuestionBoundMs), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this, pending, number] {
        pending->deleteLater();
        answered(pending->reply(), number);
    });
}

void StatusNotifierWatch::answered(const QDBusMessage &reply, quint64 question)
{
    if (question != asked_)
        return;
    if (reply.type() == QDBusMessage::ReplyMessage && reply.arguments().size() == 1) {
        const QVariant value = reply.arguments().front().value<QDBusVariant>().variant();
        set(value.typeId() == QMetaType::Bool && value.toBool());
    } else if (reply.errorName() != QLatin1String("org.freedesktop.DBus.Error.NoReply")) {
        set(false); // no watcher, or one that does not know the property
    } else {
        set(registered_.value()); // no answer in time: what was known stays
    }
}

void StatusNotifierWatch::set(bool registered)
{
    if (registered_.take(registered))
        emit hostRegisteredChanged(registered);
}
