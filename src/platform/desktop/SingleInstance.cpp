// SPDX-License-Identifier: GPL-3.0-or-later
#include "SingleInstance.h"

#include "platform/Deadline.h"

#include <QFile>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {
// On the socket a request is "activate\n" or "activate TOKEN\n", and the reply to a valid one is
// "shown\n".
constexpr char RequestWord[] = "activate";
constexpr char Answer[] = "shown\n";

QString errorText(int error)
{
    const char *text = strerrordesc_np(error);
    return text ? QString::fromUtf8(text) : QString::number(error);
}

// The failure of a call on `path`, with errno value `error`.
SystemError pathError(const QString &path, int error)
{
    return {error, path + QStringLiteral(": ") + errorText(error)};
}

// Why `path` is not a directory only this user can enter (not a link, the user's own, nothing for
// group or others); no failure when it is one.
SystemError notPrivate(const QByteArray &path)
{
    struct stat status {};
    if (::lstat(path.constData(), &status) != 0) {
        const int error = errno;
        return {error, errorText(error)};
    }
    if (!S_ISDIR(status.st_mode))
        return {0, QStringLiteral("not a directory")};
    if (status.st_uid != ::geteuid())
        return {0, QStringLiteral("owned by another user")};
    if ((status.st_mode & 077) != 0)
        return {0, QStringLiteral("open to other users")};
    return {};
}

// Copies in different network namespaces hold port 7 each: they are told apart by the
// namespace's inode.
QString networkNamespaceName()
{
    struct stat status {};
    if (::stat("/proc/self/ns/net", &status) != 0)
        return QStringLiteral("net");
    return QStringLiteral("net%1").arg(status.st_ino);
}

bool fillAddress(sockaddr_un &address, const QString &path)
{
    const QByteArray bytes = QFile::encodeName(path);
    address = {};
    address.sun_family = AF_UNIX;
    // The path needs room for its closing null byte, which comes from zeroing the address above:
    // with Linux's 108-byte sun_path, 107 bytes fit and 108 are refused.
    if (bytes.size() >= static_cast<qsizetype>(sizeof(address.sun_path)))
        return false;
    std::memcpy(address.sun_path, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return true;
}

bool peerIsThisUser(int descriptor)
{
    ucred credentials{};
    socklen_t length = sizeof(credentials);
    return ::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0 &&
           length == sizeof(credentials) && credentials.uid == ::geteuid();
}

// Waits for `events` on `descriptor` until the deadline; false when it passed first.
bool waitFor(int descriptor, short events, const Deadline &deadline)
{
    for (;;) {
        pollfd entry{descriptor, events, 0};
        // The remaining time is taken afresh on each round, so a signal that interrupts poll does
        // not extend the wait.
        const int ready = ::poll(&entry, 1, static_cast<int>(deadline.left().count()));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

bool isTokenByte(char byte)
{
    // Printable ASCII without the space, which separates word and token. A byte from 0x80 up fails
    // one of the two tests, whether char is signed or not.
    return byte > ' ' && byte < 0x7f;
}
} // namespace

std::optional<QByteArray> activationRequest(const QByteArray &token)
{
    QByteArray request(RequestWord);
    if (!token.isEmpty()) {
        if (token.size() > SingleInstance::MaxToken ||
            !std::all_of(token.begin(), token.end(), isTokenByte))
            return std::nullopt;
        request += ' ' + token;
    }
    return request + '\n';
}

std::optional<QByteArray> parseActivationRequest(const QByteArray &line)
{
    if (line == RequestWord)
        return QByteArray();
    const QByteArray prefix = QByteArray(RequestWord) + ' ';
    if (!line.startsWith(prefix))
        return std::nullopt;
    const QByteArray token = line.mid(prefix.size());
    // Building the request anew applies the sender's limits on length and bytes here too.
    // "activate " with nothing after it is refused: a request without a token has no space.
    if (token.isEmpty() || !activationRequest(token))
        return std::nullopt;
    return token;
}

SingleInstance::PrivateDirectory SingleInstance::privateDirectory()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.startsWith('/') && !notPrivate(runtime))
        return {QFile::decodeName(runtime), {}};
    // Where a session gives no runtime directory (su, sudo, a bare terminal): one of the user's
    // own in the temporary directory, made private, and refused if someone else made it.
    QByteArray base = qgetenv("TMPDIR");
    if (!base.startsWith('/'))
        base = "/tmp";
    const QByteArray directory = base + "/quillbeacon-" + QByteArray::number(::geteuid());
    const QString path = QFile::decodeName(directory);
    if (::mkdir(directory.constData(), 0700) != 0 && errno != EEXIST)
        return {{}, pathError(path, errno)};
    if (const SystemError why = notPrivate(directory))
        return {{}, {why.code(), path + QStringLiteral(": ") + why.text()}};
    return {path, {}};
}

SingleInstance::SingleInstance(const QString &directory, std::chrono::milliseconds bound,
                               const QByteArray &token)
{
    const QString stem = directory + QStringLiteral("/quillbeacon-") + networkNamespaceName();
    lockPath_ = stem + QStringLiteral(".lock");
    socketPath_ = stem + QStringLiteral(".socket");
    // claim() fails in two ways, told apart by lockDescriptor_: still open means that another copy
    // holds the lock and can be asked, -1 that the lock could not be tried, and then role_ keeps
    // its initial value.
    if (claim())
        role_ = Role::First;
    else if (lockDescriptor_ >= 0 && hand(bound, token))
        role_ = Role::Handed;
}

SingleInstance::~SingleInstance()
{
    listenNotifier_.reset();
    for (const std::unique_ptr<Connection> &connection : connections_) {
        delete connection->owner;
        ::close(connection->descriptor);
    }
    if (listenDescriptor_ >= 0) {
        ::close(listenDescriptor_);
        // Removed while the lock is still held, so that it is never a later copy's socket.
        ::unlink(QFile::encodeName(socketPath_).constData());
    }
    if (lockDescriptor_ >= 0)
        ::close(lockDescriptor_);
}

// True when this copy now holds the lock; lockDescriptor_ stays open when another copy does.
bool SingleInstance::claim()
{
    const QByteArray lock = QFile::encodeName(lockPath_);
    lockDescriptor_ = ::open(lock.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lockDescriptor_ < 0) {
        failure_ = pathError(lockPath_, errno);
        return false;
    }
    // The lock goes with the process, however it ends: a lock is never stale.
    if (::flock(lockDescriptor_, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK) {
            failure_ = pathError(lockPath_, errno);
            ::close(lockDescriptor_);
            lockDescriptor_ = -1;
        }
        return false;
    }
    // A socket left by a copy that was killed is nobody's: the lock says so.
    const QByteArray socketFile = QFile::encodeName(socketPath_);
    ::unlink(socketFile.constData());
    sockaddr_un address{};
    if (!fillAddress(address, socketPath_)) {
        failure_ = {0, socketPath_ + QStringLiteral(": path too long")};
        return true;
    }
    listenDescriptor_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listenDescriptor_ < 0 ||
        ::bind(listenDescriptor_, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) !=
            0 ||
        ::chmod(socketFile.constData(), 0600) != 0 ||
        ::listen(listenDescriptor_, static_cast<int>(MaxPending)) != 0) {
        failure_ = pathError(socketPath_, errno);
        if (listenDescriptor_ >= 0)
            ::close(listenDescriptor_);
        listenDescriptor_ = -1;
    }
    return true;
}

bool SingleInstance::hand(std::chrono::milliseconds bound, const QByteArray &token)
{
    const Deadline deadline = Deadline::in(bound);
    failure_ = {0,
                QStringLiteral("the running copy did not answer within %1 ms").arg(bound.count())};
    sockaddr_un address{};
    if (!fillAddress(address, socketPath_))
        return false;
    // A token that could not be a compositor's is not passed on; the window is shown regardless.
    const QByteArray request = activationRequest(token).value_or(*activationRequest({}));
    int descriptor = -1;
    // The holder may be between taking the lock and listening: try again until the deadline.
    while (!deadline.passed()) {
        descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (descriptor < 0)
            return false;
        if (::connect(descriptor, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) ==
            0)
            break;
        ::close(descriptor);
        descriptor = -1;
        std::this_thread::sleep_for(std::min(std::chrono::milliseconds(10), deadline.left()));
    }
    if (descriptor < 0)
        return false;
    bool shown = false;
    if (!peerIsThisUser(descriptor)) {
        failure_ = {0, socketPath_ + QStringLiteral(": held by another user")};
    } else if (waitFor(descriptor, POLLOUT, deadline) &&
               ::send(descriptor, request.constData(), static_cast<std::size_t>(request.size()),
                      MSG_NOSIGNAL) == request.size()) {
        QByteArray answer;
        char buffer[sizeof(Answer)];
        while (answer.size() < static_cast<qsizetype>(sizeof(Answer)) &&
               waitFor(descriptor, POLLIN, deadline)) {
            const ssize_t got = ::recv(descriptor, buffer, sizeof(buffer), 0);
            if (got > 0)
                answer.append(buffer, got);
            else if (got == 0 || (errno != EINTR && errno != EAGAIN))
                break;
        }
        shown = answer == Answer;
    }
    ::close(descriptor);
    if (shown)
        failure_ = {};
    return shown;
}

void SingleInstance::serve(std::function<void(const QByteArray &)> activate)
{
    activate_ = std::move(activate);
    if (listenDescriptor_ < 0)
        return;
    // Copies that connected between claim() and this call wait in the listen backlog and are taken
    // once the event loop runs.
    listenNotifier_ = std::make_unique<QSocketNotifier>(listenDescriptor_, QSocketNotifier::Read);
    QObject::connect(listenNotifier_.get(), &QSocketNotifier::activated, listenNotifier_.get(),
                     [this] { accept(); });
}

void SingleInstance::accept()
{
    // As many as the backlog holds, then back to the event loop.
    for (std::size_t taken = 0; taken < MaxPending; ++taken) {
        const int descriptor =
            ::accept4(listenDescriptor_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (descriptor < 0)
            return;
        // MaxPending also bounds the connections open at once; one too many is closed unanswered,
        // and its sender's hand() fails.
        if (!peerIsThisUser(descriptor) || connections_.size() >= MaxPending) {
            ::close(descriptor);
            continue;
        }
        auto connection = std::make_unique<Connection>();
        Connection *raw = connection.get();
        raw->descriptor = descriptor;
        // One QObject is the notifier's parent and the timer's context, so deleting it ends both
        // callbacks, which hold the raw pointer.
        raw->owner = new QObject;
        raw->notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, raw->owner);
        QObject::connect(raw->notifier, &QSocketNotifier::activated, raw->owner,
                         [this, raw] { readFrom(raw); });
        QTimer::singleShot(RequestBound, raw->owner, [this, raw] { drop(raw); });
        connections_.push_back(std::move(connection));
    }
}

void SingleInstance::readFrom(Connection *connection)
{
    char buffer[MaxRequest + 1];
    for (;;) {
        // Room is at least 1, because the loop goes round only while the request is within
        // MaxRequest. With 0, recv would return 0 and look like a hang-up.
        const qsizetype room = MaxRequest + 1 - connection->request.size();
        const ssize_t got =
            ::recv(connection->descriptor, buffer, static_cast<std::size_t>(room), 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && errno == EAGAIN)
            return; // more later, within the connection's bound
        if (got <= 0) {
            drop(connection);
            return;
        }
        connection->request.append(buffer, got);
        const qsizetype end = connection->request.indexOf('\n');
        // A line of MaxRequest bytes may still get its newline; one byte more without it is too
        // long, and the connection is dropped with no answer.
        if (end < 0 && connection->request.size() <= MaxRequest)
            continue;
        const std::optional<QByteArray> token =
            end < 0 ? std::nullopt : parseActivationRequest(connection->request.left(end));
        if (token)
            ::send(connection->descriptor, Answer, sizeof(Answer) - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
        // Closed before activate_ runs, so that the waiting copy sees the end of the reply at
        // once. The connection is gone from here on; token is a copy of its own.
        drop(connection);
        if (token && activate_)
            activate_(*token);
        return;
    }
}

void SingleInstance::drop(Connection *connection)
{
    const auto found = std::find_if(
        connections_.begin(), connections_.end(),
        [connection](const std::unique_ptr<Connection> &c) { return c.get() == connection; });
    // The timer may still fire before the deferred deletion below takes effect; its connection is
    // no longer in the list then, and nothing is closed twice.
    if (found == connections_.end())
        return;
    // The notifier outlives this call and must not go on watching a number that a new descriptor
    // may get after the close.
    connection->notifier->setEnabled(false);
    ::close(connection->descriptor);
    // Its notifier or timer may be the caller.
    connection->owner->deleteLater();
    // Frees the connection, so this has to come last.
    connections_.erase(found);
}
