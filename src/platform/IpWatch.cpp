/*
 * Follows the machine's IPv4 address and broadcast addresses and keeps a history of the addresses
 * used. A netlink socket wakes the watcher on a change, or a repeating timer does where there is
 * no socket; both lead to refresh, which reads everything afresh, feeds the history and emits a
 * signal for what differs. The messages from the kernel serve only as a wake-up. The history stays
 * in memory until the watcher is destroyed and is then written through a temporary file.
 */
#include "IpWatch.h"

#include "Ipv4.h"

#include <QDebug>
#include <QFileInfo>
#include <arpa/inet.h>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <ifaddrs.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

bool AddressHistory::isOnline(const QString &address)
{
    const auto parsed = parseDottedAddress(address);
    return parsed && (*parsed >> 24) != 127;
}

void AddressHistory::record(QStringList &entries, const QString &address)
{
    if (address.isEmpty() || address == QLatin1String("127.0.0.1"))
        return;
    // Only a repeat of the newest entry is dropped; an address that returns after another one is
    // listed again.
    if (!entries.isEmpty() && entries.last() == address)
        return;
    entries.append(address);
    if (entries.size() > MaxEntries)
        entries.removeFirst();
}

void AddressHistory::observe(const QString &current)
{
    if (isOnline(previous_) && !isOnline(current))
        record(entries_, previous_);
    previous_ = current;
}

QStringList AddressHistory::entriesAtExit() const
{
    // Works on a copy, so asking for the history does not add the address still in use to the
    // stored entries.
    QStringList entries = entries_;
    if (isOnline(previous_))
        record(entries, previous_);
    return entries;
}

QByteArray historyFileText(const QStringList &entries)
{
    QByteArray text;
    for (const QString &entry : entries)
        text += entry.toLatin1() + "\r\n";
    return text;
}

namespace {

bool writeAll(int fd, const QByteArray &contents)
{
    qsizetype written = 0;
    while (written < contents.size()) {
        // A write may take only part of the data, so the loop goes on from what was accepted. On
        // false, errno holds the reason for the caller's message.
        const ssize_t n = ::write(fd, contents.constData() + written,
                                  static_cast<std::size_t>(contents.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        written += n;
    }
    return true;
}

} // namespace

QString writeFileReplacing(const QString &path, const QByteArray &contents)
{
    const auto failure = [&path](int error) {
        return QStringLiteral("Could not write ") + path + QStringLiteral(". ") +
               QString::fromLocal8Bit(strerror(error)) + u'.';
    };
    const QFileInfo target(path);
    const QByteArray finalPath = QFile::encodeName(target.filePath());
    // The temporary file shares the target's directory because rename cannot cross file systems.
    // For "/d/log.txt" and process 42 the first name tried is "/d/log.txt.42.0".
    const QByteArray stem = QFile::encodeName(target.path()) + '/' +
                            QFile::encodeName(target.fileName()) + '.' +
                            QByteArray::number(::getpid()) + '.';

    QByteArray temporaryPath;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temporaryPath = stem + QByteArray::number(attempt);
        // A new file of our own: never written through a link or into a file already there.
        fd = ::open(temporaryPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    0666);
        // Only a name already taken is worth another try, and after 100 names (0 to 99) that is
        // reported as well.
        if (fd < 0 && (errno != EEXIST || attempt == 99))
            return failure(errno);
    }

    bool complete = writeAll(fd, contents);
    int error = complete ? 0 : errno;
    // Closing can report a write error that came late. It counts as a failure, but does not
    // replace an earlier error from writing.
    if (::close(fd) != 0 && complete) {
        complete = false;
        error = errno;
    }
    if (complete && ::rename(temporaryPath.constData(), finalPath.constData()) == 0)
        return {};
    // A complete file with an error here means that rename failed; errno is saved before unlink
    // can change it.
    if (complete)
        error = errno;
    ::unlink(temporaryPath.constData());
    return failure(error);
}

namespace {

// Calls `visit(entry, address)` for each IPv4 address of an interface that is up.
template <typename Visit> void forEachInterfaceAddress(Visit visit)
{
    ifaddrs *interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0)
        return;
    for (const ifaddrs *entry = interfaces; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET ||
            !(entry->ifa_flags & IFF_UP))
            continue;
        const auto *address = reinterpret_cast<const sockaddr_in *>(entry->ifa_addr);
        // A visitor returns false to end the walk early. Breaking out, rather than returning,
        // still reaches freeifaddrs.
        if (!visit(*entry, ntohl(address->sin_addr.s_addr)))
            break;
    }
    ::freeifaddrs(interfaces);
}

} // namespace

QString firstInterfaceAddress()
{
    QString found;
    forEachInterfaceAddress([&found](const ifaddrs &entry, std::uint32_t address) {
        // Returning true passes over loopback; the first other address ends the walk.
        if (entry.ifa_flags & IFF_LOOPBACK)
            return true;
        found = dottedAddress(address);
        return false;
    });
    return found;
}

InterfaceAddresses interfaceAddresses()
{
    InterfaceAddresses addresses;
    forEachInterfaceAddress([&addresses](const ifaddrs &entry, std::uint32_t address) {
        addresses.own.push_back(address);
        // The broadcast field shares its storage with a point-to-point peer's address, so it is
        // read only when the flag says that it is a broadcast address.
        if ((entry.ifa_flags & IFF_BROADCAST) && entry.ifa_broadaddr) {
            const auto *broadcast = reinterpret_cast<const sockaddr_in *>(entry.ifa_broadaddr);
            addresses.broadcast.push_back(ntohl(broadcast->sin_addr.s_addr));
        }
        return true;
    });
    return addresses;
}

namespace {

// A socket on which the kernel reports each change of a link or of an IPv4 address; -1 if none.
int openRouteNotifications()
{
    const int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_ROUTE);
    if (fd < 0)
        return -1;
    sockaddr_nl groups{};
    groups.nl_family = AF_NETLINK;
    // Without these groups the socket would receive no reports of link and address changes.
    groups.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR;
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&groups), sizeof groups) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

IpWatch::IpWatch(AddressSource source, QString historyPath, QObject *parent)
    : QObject(parent), source_(std::move(source)), historyPath_(std::move(historyPath)),
      broadcasts_(interfaceAddresses().broadcast), changesFd_(openRouteNotifications())
{
    // The broadcast addresses were read before the socket was opened. A change between the two
    // steps goes unreported, but the first refresh picks it up.
    connect(&refreshTimer_, &QTimer::timeout, this, &IpWatch::refresh);
    // Told of every change, the watcher need not look twice a second, and an idle program sleeps.
    if (changesFd_ >= 0) {
        changes_ = std::make_unique<QSocketNotifier>(changesFd_, QSocketNotifier::Read);
        connect(changes_.get(), &QSocketNotifier::activated, this, &IpWatch::changeReported);
        // With kernel reports the timer fires just once, for the first refresh; otherwise it
        // repeats at the same interval.
        refreshTimer_.setSingleShot(true);
    }
    refreshTimer_.start(RefreshIntervalMs);
}

void IpWatch::changeReported()
{
    std::array<char, 8192> discarded; // what changed is read afresh from the interfaces
    // The socket is non-blocking, so recv fails once the queue is empty and ends the loop.
    // Draining it lets a burst of reports lead to one refresh.
    while (::recv(changesFd_, discarded.data(), discarded.size(), 0) > 0) {
    }
    if (!refreshTimer_.isActive()) // the first refresh keeps its time
        refresh();
}

IpWatch::~IpWatch()
{
    // The notifier must go before its descriptor is closed, or it would watch a number that is no
    // longer open or that another file has taken over.
    changes_.reset();
    if (changesFd_ >= 0)
        ::close(changesFd_);
    if (const QString error =
            writeFileReplacing(historyPath_, historyFileText(history_.entriesAtExit()));
        !error.isEmpty())
        qWarning().noquote() << error;
}

void IpWatch::refresh()
{
    const QString address = source_();
    // The history sees each reading, changed or not, and compares it with the one before by
    // itself.
    history_.observe(address);
    if (address != current_) {
        // Stored before the signal, so that a slot which asks for CurrentIP gets the new address.
        current_ = address;
        emit currentIPChanged(current_);
    }
    if (std::vector<std::uint32_t> broadcasts = interfaceAddresses().broadcast;
        broadcasts != broadcasts_) {
        broadcasts_ = std::move(broadcasts);
        emit broadcastAddressesChanged(broadcasts_);
    }
}
