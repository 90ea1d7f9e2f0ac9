#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The addresses this machine used during the run: the one in use whenever it went off line, and
// the one in use at the end.
class AddressHistory {
public:
    static constexpr int MaxEntries = 25;

    // Called with the current address at every refresh ("" or loopback when off line).
    void observe(const QString &current);
    // The history as it is written at exit, oldest first.
    QStringList entriesAtExit() const;

    static bool isOnline(const QString &address);

private:
    static void record(QStringList &entries, const QString &address);

    QStringList entries_;
    QString previous_;
};

// The text of the history file: one address a line, each ended by CR LF.
QByteArray historyFileText(const QStringList &entries);

// Writes a temporary file beside `path` and renames it over `path`, so that a symbolic link there
// is replaced rather than followed and a failed write leaves the old file whole. Returns the error
// message, empty on success.
QString writeFileReplacing(const QString &path, const QByteArray &contents);

// The first IPv4 address of an interface that is up and is not loopback; "" when there is none.
QString firstInterfaceAddress();

// This machine's IPv4 addresses, loopback included, and the broadcast addresses of its interfaces.
struct InterfaceAddresses {
    std::vector<std::uint32_t> own;
    std::vector<std::uint32_t> broadcast;
};
InterfaceAddresses interfaceAddresses();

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
    int changesFd_ = -1; // the kernel's route notifications
    std::unique_ptr<QSocketNotifier> changes_;
};
