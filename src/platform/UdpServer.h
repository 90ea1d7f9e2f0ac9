#pragma once

#include "Ipv4.h"
#include "UdpSocket.h"

#include <QByteArray>
#include <QObject>
#include <atomic>
#include <mutex>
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
// Not acknowledged: datagrams from this machine's own current address, and datagrams from a port
// below 1024, so that a forged datagram "from" another listener or an echo service cannot start
// an endless echo between two machines.
class UdpServer : public QObject {
    Q_OBJECT
public:
    static constexpr std::size_t MaxDatagramSize = 8192;

    explicit UdpServer(Ipv4Endpoint binding, QObject *parent = nullptr);
    ~UdpServer() override;

    // Binds the port and starts the listener. Returns the error message, empty on success.
    QString activate();
    // The errno value of the last failed activation, 0 when there was none.
    int activationFailure() const { return activationFailure_; }
    bool isActive() const { return listener_.joinable(); }
    Ipv4Endpoint localEndpoint() const { return socket_.localEndpoint(); }

    // This machine's current address (0 while unknown: then every datagram is acknowledged).
    void setOwnAddress(std::uint32_t address)
    {
        ownAddress_.store(address, std::memory_order_relaxed);
    }

    // Main thread: the datagrams queued since the last call, in order of arrival.
    std::vector<ReceivedDatagram> takeArrived();

signals:
    // Emitted on the main thread when datagrams wait in an empty queue.
    void datagramsArrived();

private:
    void listen(std::stop_token stop);
    bool acknowledges(Ipv4Endpoint peer) const;
    void handOver(std::vector<ReceivedDatagram> &batch);

    const Ipv4Endpoint binding_;
    UdpSocket socket_;
    int wakeFd_ = -1; // eventfd that ends the listener's poll
    int activationFailure_ = 0;
    std::atomic<std::uint32_t> ownAddress_{0};

    std::mutex arrivedMutex_;
    std::vector<ReceivedDatagram> arrived_;

    std::jthread listener_; // last: stopped and joined before the members above go away
};
