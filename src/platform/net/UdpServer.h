// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ArrivalQueue.h"
#include "Ipv4.h"
#include "UdpSocket.h"
#include "platform/SystemError.h"

#include <QObject>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// The message listener. Its threads read each datagram, drop what is empty or longer than
// MaxDatagramSize, acknowledge the rest at once with an exact echo, and queue them for the main
// thread; a busy or blocked main thread therefore never delays an acknowledgement.
//
// The port is read through a few sockets, each on a thread of its own (where the kernel shares
// a port and steers by a program, SO_REUSEPORT and SO_ATTACH_REUSEPORT_CBPF; one socket
// otherwise). The kernel gives each datagram to the socket that its source address chooses
// (ReceiveSteering.h), so all of one computer's datagrams meet one thread, in order, and each
// thread bounds its own senders' answers with an EchoLoopGuard of its own. The first socket binds
// alone, so a second copy, or any other program, is told that the port is taken.
//
// Neither acknowledged nor queued: datagrams from a source that no real peer has (isPeerSource),
// and those beyond EchoLoopGuard's bounds on one address and port and on one address, which end
// any exchange with a service at a forged source. Queued but not acknowledged, within the same
// bounds: datagrams from this machine's own current address, and datagrams from a port below
// 1024, where echo services and other copies' listeners live.
//
// What waits for the main thread is bounded: once it holds maxWaitingBytes (each datagram counted
// as its bytes and QueuedDatagramCost more), the listener reads nothing until the main thread has
// taken it. Meanwhile the kernel drops what no longer fits in the sockets' buffers, unanswered, so
// that nothing is acknowledged that would not be kept.
class UdpServer : public QObject {
    Q_OBJECT
public:
    static constexpr std::size_t QueuedDatagramCost = ArrivalQueue::DatagramCost;
    static constexpr std::size_t MaxWaitingBytes = std::size_t(16) << 20;
    // Three sockets of one port answer two to three times what one does (docs/TESTING.md), and a
    // desktop has other work for its other processors.
    static constexpr unsigned MaxReceivers = 3;

    explicit UdpServer(Ipv4Endpoint binding, QObject *parent = nullptr,
                       std::size_t maxWaitingBytes = MaxWaitingBytes,
                       unsigned receivers = defaultReceivers());
    ~UdpServer() override;

    // As many receiving sockets as this machine's processors are worth, up to MaxReceivers.
    static unsigned defaultReceivers();

    // Binds the port and starts the listener; no failure when it listens.
    SystemError activate();
    bool isActive() const { return !receivers_.empty(); }
    // The sockets reading the port, each on its own thread: 0 while inactive.
    unsigned receiverCount() const { return unsigned(receivers_.size()); }
    // The errno value with which the listener stopped after it had started (a wait or a read
    // failed other than for a moment), 0 while it listens; stoppedReceiving tells of it.
    int listenFailure() const { return listenFailure_.load(std::memory_order_relaxed); }
    Ipv4Endpoint localEndpoint() const;

    // This machine's current address (0 while unknown: then every datagram is acknowledged).
    void setOwnAddress(std::uint32_t address)
    {
        ownAddress_.store(address, std::memory_order_relaxed);
    }
    // The directed broadcast addresses of this machine's interfaces, which no peer sends from.
    void setBroadcastAddresses(std::vector<std::uint32_t> addresses);

    // Main thread: the oldest `most` of the datagrams queued, in order of arrival from each
    // sender. What is taken no longer counts against the bound. Take all, or take again until a
    // call gives fewer than `most`: the listener signals only when it queues into an empty queue.
    std::vector<ReceivedDatagram> takeArrived(std::size_t most = SIZE_MAX);

signals:
    // Emitted on the main thread when datagrams wait in an empty queue.
    void datagramsArrived();
    // Emitted on the main thread when the listener has stopped for good, with the errno value.
    void stoppedReceiving(int error);

private:
    struct Receiver;
    void listen(std::stop_token stop, unsigned index);
    void wake(ArrivalQueue::Receivers receivers) const;
    // A receiving thread's wait or read failed for good: every thread stops, and the window is
    // told, once.
    void stopListening(int error);

    const Ipv4Endpoint binding_;
    const unsigned wantedReceivers_;
    ArrivalQueue arrived_;
    std::atomic<std::uint32_t> ownAddress_{0};
    std::atomic<int> listenFailure_{0};

    std::mutex broadcastMutex_;
    std::vector<std::uint32_t> broadcasts_;
    std::atomic<unsigned> broadcastsVersion_{0}; // changed with broadcasts_, read without a lock

    // Last: their threads are stopped and joined before the members above go away.
    std::vector<std::unique_ptr<Receiver>> receivers_;
};
