#pragma once

#include "Ipv4.h"
#include "UdpSocket.h"
#include "platform/ThreadWake.h"

#include <QByteArray>
#include <QObject>
#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

struct ReceivedDatagram {
    QByteArray bytes;
    Ipv4Endpoint peer;
    qint64 arrivalMsecs = 0; // since the epoch, read when the datagram was taken off the socket
};

// The message listener. Its thread reads each datagram, drops what is empty or longer than
// MaxDatagramSize, acknowledges the rest at once with an exact echo, and queues them for the main
// thread; a busy or blocked main thread therefore never delays an acknowledgement.
//
// Neither acknowledged nor queued: datagrams from a source that no real peer has (isPeerSource),
// and those beyond EchoLoopGuard's bounds on one address and port and on one address, which end
// any exchange with a service at a forged source. Queued but not acknowledged, within the same
// bounds: datagrams from this machine's own current address, and datagrams from a port below
// 1024, where echo services and other copies' listeners live.
//
// What waits for the main thread is bounded: once it holds maxWaitingBytes (each datagram counted
// as its bytes and QueuedDatagramCost more), the listener reads nothing until the main thread has
// taken it. Meanwhile the kernel drops what no longer fits in the socket's buffer, unanswered, so
// that nothing is acknowledged that would not be kept.
class UdpServer : public QObject {
    Q_OBJECT
public:
    static constexpr std::size_t QueuedDatagramCost = 128; // its entry and its array's header
    static constexpr std::size_t MaxWaitingBytes = std::size_t(16) << 20;

    explicit UdpServer(Ipv4Endpoint binding, QObject *parent = nullptr,
                       std::size_t maxWaitingBytes = MaxWaitingBytes);
    ~UdpServer() override;

    // Binds the port and starts the listener. Returns the error message, empty on success.
    QString activate();
    // The errno value of the last failed activation, 0 when there was none.
    int activationFailure() const { return activationFailure_; }
    bool isActive() const { return listener_.joinable(); }
    // The errno value with which the listener stopped after it had started (its poll() failed
    // other than for a moment), 0 while it listens; stoppedReceiving tells of it.
    int listenFailure() const { return listenFailure_.load(std::memory_order_relaxed); }
    Ipv4Endpoint localEndpoint() const { return socket_.localEndpoint(); }

    // This machine's current address (0 while unknown: then every datagram is acknowledged).
    void setOwnAddress(std::uint32_t address)
    {
        ownAddress_.store(address, std::memory_order_relaxed);
    }
    // The directed broadcast addresses of this machine's interfaces, which no peer sends from.
    void setBroadcastAddresses(std::vector<std::uint32_t> addresses);

    // Main thread: the oldest `most` of the datagrams queued, in order of arrival. What is taken
    // no longer counts against the bound. Take all, or take again until a call gives fewer than
    // `most`: the listener signals only when it queues into an empty queue.
    std::vector<ReceivedDatagram> takeArrived(std::size_t most = SIZE_MAX);

signals:
    // Emitted on the main thread when datagrams wait in an empty queue.
    void datagramsArrived();
    // Emitted on the main thread when the listener has stopped for good, with the errno value.
    void stoppedReceiving(int error);

private:
    void listen(std::stop_token stop);
    // Queues the batch; returns whether the queue is full, so that the listener must pause.
    bool handOver(std::vector<ReceivedDatagram> &batch, std::size_t &batchBytes);

    const Ipv4Endpoint binding_;
    const std::size_t maxWaitingBytes_;
    UdpSocket socket_;
    std::optional<ThreadWake> wake_; // ends the listener's poll: to stop, or to read again
    int activationFailure_ = 0;
    std::atomic<std::uint32_t> ownAddress_{0};
    std::atomic<int> listenFailure_{0};

    std::mutex broadcastMutex_;
    std::vector<std::uint32_t> broadcasts_;
    std::atomic<unsigned> broadcastsVersion_{0}; // changed with broadcasts_, read without a lock

    std::mutex arrivedMutex_;
    std::deque<ReceivedDatagram> arrived_;
    std::atomic<std::size_t> arrivedBytes_{0}; // as counted against the bound; set under the lock
    bool paused_ = false;                      // the listener waits for takeArrived; under the lock

    std::jthread listener_; // last: stopped and joined before the members above go away
};
