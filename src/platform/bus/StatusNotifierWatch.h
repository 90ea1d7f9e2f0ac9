// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/KnownAnswer.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>

class QDBusMessage;

// Whether a StatusNotifierItem host (a panel's tray) is registered with the watcher on a bus,
// followed through the bus's own signals: the watcher's name coming and going, and the
// watcher's StatusNotifierHostRegistered and StatusNotifierHostUnregistered. Nothing here waits
// for the bus: each question is asynchronous, and one that is not answered leaves the last
// answer standing. A desktop may own the watcher's name before its panel's host registers, so
// the name alone says nothing.
class StatusNotifierWatch : public QObject {
    Q_OBJECT
public:
    // On a bus that is not connected, no host is ever registered.
    explicit StatusNotifierWatch(QDBusConnection bus, QObject *parent = nullptr);

    bool hostRegistered() const { return registered_.value(); }
    // Whether the bus has answered the first question (or failed to in time); until then
    // hostRegistered() is only a guess.
    bool known() const { return registered_.known(); }

signals:
    // Also once when the first answer makes it known, whatever it is.
    void hostRegisteredChanged(bool registered);

private slots:
    void ask();

private:
    void answered(const QDBusMessage &reply, quint64 question);
    void set(bool registered);

    QDBusConnection bus_;
    QDBusServiceWatcher watcher_;
    KnownAnswer registered_;
    quint64 asked_ = 0; // only the latest question's answer counts
};
