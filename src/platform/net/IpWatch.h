#pragma once

#include "AddressHistory.h"
#include "InterfaceChanges.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <vector>

// Watches this machine's address: the first time half a second after the watcher is made (the
// current address is "" until then), then whenever the kernel reports a change of a link or an
// IPv4 address, or every half second where it cannot; its history is written at the end.
class IpWatch : public QObject {
    Q_OBJECT
public:
    using AddressSource = std::function<QString()>;
    static constexpr int RefreshIntervalMs = 500;

    explicit IpWatch(AddressSource source, QString historyPath, QObject *parent = nullptr);
    ~IpWatch() override; // writes the history file

    QString CurrentIP() const { return current_; }
    QString LocalIP() const { return source_(); }
    // The interfaces' broadcast addresses, known from the start and kept as current as the address.
    const std::vector<std::uint32_t> &broadcastAddresses() const { return broadcasts_; }

signals:
    void currentIPChanged(const QString &address);
    void broadcastAddressesChanged(const std::vector<std::uint32_t> &addresses);

private:
    void refresh();
    void changeReported();

    AddressSource source_;
    QString historyPath_;
    QString current_;
    std::vector<std::uint32_t> broadcasts_;
    AddressHistory history_;
    QTimer refreshTimer_;
    InterfaceChanges changes_;
};
