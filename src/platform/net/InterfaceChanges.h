// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <memory>

// The kernel's word that a link, an IPv4 address or an IPv4 route changed (its rtnetlink
// notifications), as a signal on this thread. Where the kernel's notifications cannot be had,
// isWatching() is false and nothing is ever signalled.
class InterfaceChanges : public QObject {
    Q_OBJECT
public:
    explicit InterfaceChanges(QObject *parent = nullptr);
    ~InterfaceChanges() override;

    bool isWatching() const { return fd_ >= 0; }

signals:
    // Something changed; what changed is for the receiver to read afresh.
    void changed();

private:
    void readNotifications();

    int fd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
};
