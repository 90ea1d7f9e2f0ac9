// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AddressHistory.h"
#include "InterfaceAddresses.h"
#include "InterfaceChanges.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <vector>

// Watches this machine's address: the first time half a second after the watcher is made (the
// current address is "" until then), then whenever the kernel reports a change of a link or an
// IPv4 address, or every half second where it cannot; its history is written at the end. The
// interfaces' own and broadcast addresses are known from the start and kept as current, so that
// asking for them reads nothing from the kernel.
class IpWatch : public QObject {
    Q_OBJECT
public:
    using AddressSource = std::function<QString()>;
    static constexpr int RefreshIntervalMs = 500;

    explicit IpWatch(AddressSource source, QString historyPath, QObject *parent = nullptr);
    ~IpWatch() override; // writes the history file

    QString CurrentIP() const { return current_; }
    // The same as a number; 0 while there is none.
    std::uint32_t currentAddress() const { return currentAddress_; }
    QString LocalIP() const { return source_(); }
    const std::vector<std::uint32_t> &broadcastAddresses() const { return interfaces_.broadcast; }
    // Whether `address` is one of this machine's own, loopback included.
    bool isOwnAddress(std::uint32_t address) const;

signals:
    void currentIPChanged(const QString &address);
    void broadcastAddressesChanged(const std::vector<std::uint32_t> &addresses);

private:
    void refresh();
    void changeReported();

    AddressSource source_;
    QString historyPath_;
    QString current_;
    std::uint32_t currentAddress_ = 0;
    InterfaceAddresses interfaces_;
    AddressHistory history_;
    QTimer refreshTimer_;
    InterfaceChanges changes_;
};
