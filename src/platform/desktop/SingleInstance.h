// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/SystemError.h"

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// One running copy per user and network namespace: copies in other namespaces do not compete
// for the port, and another user's copy is that user's own. The first copy holds a lock file and
// listens on a local socket beside it; a later launch finds the lock held, asks the holder over
// the socket to show its window, and ends. Everything a launch waits for is bounded: a holder
// that does not answer in time is left alone, and the launch goes on as if it were the first.
//
// What no input can make it do: let another user's process talk to the socket (the directory is
// the user's own, mode 0700, the socket 0600, and each peer's credentials are checked both ways);
// keep the main thread waiting (the first copy's socket is non-blocking, each connection bounded
// in bytes and time, the connections at once bounded in number); stall a launch beyond its bound.
class SingleInstance {
public:
    enum class Role {
        First,  // this copy holds the lock and answers later launches
        Handed, // the running copy was asked to show its window and said it would: end now
        Alone,  // no running copy answered in time, or there is no private place: run as today
    };

    // The directory for the lock and the socket: XDG_RUNTIME_DIR when it is the user's own and
    // private, else TMPDIR's (or /tmp's) quillbeacon-UID, made with mode 0700 and checked to be
    // the user's own private directory. No path, and the failure, if neither will do.
    struct PrivateDirectory {
        QString path;
        SystemError error;
    };
    [[nodiscard]] static PrivateDirectory privateDirectory();

    // Claims the place in `directory` (for the running network namespace), or hands the
    // activation `token` (the desktop's, empty if none) to the copy that holds it, waiting at
    // most `bound`. Call before the listener binds its port and before any thread starts.
    SingleInstance(const QString &directory, std::chrono::milliseconds bound,
                   const QByteArray &token);
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    Role role() const { return role_; }
    // Why a launch is Alone, or why the first copy cannot be asked to show its window, for a
    // line on standard error; no failure otherwise.
    const SystemError &failure() const { return failure_; }
    const QString &socketPath() const { return socketPath_; }

    // The first copy's answers, from the event loop of the calling thread on: `activate` runs
    // there for each later launch, with the token it brought (checked: printable, bounded).
    void serve(std::function<void(const QByteArray &token)> activate);

    // The longest token passed on, and the longest request line.
    static constexpr int MaxToken = 200;
    static constexpr int MaxRequest = 256;
    // Connections being read at once; a later one is closed at once.
    static constexpr std::size_t MaxPending = 8;
    // How long one connection may take to send its request.
    static constexpr std::chrono::milliseconds RequestBound{1000};

private:
    // One later launch being read. Its notifier and its time-out belong to `owner`, which goes
    // with the connection.
    struct Connection {
        int descriptor = -1;
        QByteArray request;
        QObject *owner = nullptr;
        QSocketNotifier *notifier = nullptr;
    };

    bool claim();
    bool hand(std::chrono::milliseconds bound, const QByteArray &token);
    void accept();
    void readFrom(Connection *connection);
    void drop(Connection *connection);

    Role role_ = Role::Alone;
    SystemError failure_;
    QString lockPath_;
    QString socketPath_;
    int lockDescriptor_ = -1;
    int listenDescriptor_ = -1;
    std::function<void(const QByteArray &)> activate_;
    std::unique_ptr<QSocketNotifier> listenNotifier_;
    std::vector<std::unique_ptr<Connection>> connections_;
};

// The request a later launch sends, "activate" and the token; nullopt for a token that is not
// printable ASCII without spaces, or longer than MaxToken.
std::optional<QByteArray> activationRequest(const QByteArray &token);
// The token of a complete request line (without its newline); nullopt if it is not one.
std::optional<QByteArray> parseActivationRequest(const QByteArray &line);
