#include "UdpServer.h"

#include <QDateTime>
#include <array>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {
// Enough to keep the main thread fed during a flood without holding datagrams back for long.
constexpr std::size_t MaxBatch = 1024;
constexpr std::uint16_t FirstUnprivilegedPort = 1024;
} // namespace

UdpServer::UdpServer(Ipv4Endpoint binding, QObject *parent) : QObject(parent), binding_(binding) {}

UdpServer::~UdpServer()
{
    if (listener_.joinable()) {
        listener_.request_stop();
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(wakeFd_, &one, sizeof one);
        listener_.join();
    }
    if (wakeFd_ >= 0)
        ::close(wakeFd_);
}

QString UdpServer::activate()
{
    if (isActive())
        return {};
    if (QString error = socket_.bind(binding_); !error.isEmpty())
        return error;
    wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd_ < 0) {
        socket_ = UdpSocket();
        return QStringLiteral("Could not start the listener. %1.")
            .arg(QString::fromLocal8Bit(strerror(errno)));
    }
    listener_ = std::jthread([this](std::stop_token stop) { listen(stop); });
    return {};
}

bool UdpServer::acknowledges(Ipv4Endpoint peer) const
{
    const std::uint32_t own = ownAddress_.load(std::memory_order_relaxed);
    return peer.port >= FirstUnprivilegedPort && (own == 0 || peer.address != own);
}

void UdpServer::listen(std::stop_token stop)
{
    std::array<char, MaxDatagramSize> buffer;
    std::vector<ReceivedDatagram> batch;
    std::array<pollfd, 2> watched{{{socket_.descriptor(), POLLIN, 0}, {wakeFd_, POLLIN, 0}}};

    while (!stop.stop_requested()) {
        if (::poll(watched.data(), watched.size(), -1) < 0 && errno != EINTR)
            break;
        while (batch.size() < MaxBatch) {
            const UdpSocket::Received received = socket_.receive(buffer);
            using Status = UdpSocket::Received::Status;
            if (received.status == Status::NothingWaiting || received.status == Status::Error)
                break;
            if (received.status == Status::Truncated || received.length == 0)
                continue; // never handled as a message
            ReceivedDatagram datagram{QByteArray(buffer.data(), qsizetype(received.length)),
                                      received.peer, QDateTime::currentMSecsSinceEpoch()};
            if (acknowledges(datagram.peer))
                socket_.sendTo(datagram.peer, datagram.bytes);
            batch.push_back(std::move(datagram));
        }
        handOver(batch);
    }
}

void UdpServer::handOver(std::vector<ReceivedDatagram> &batch)
{
    if (batch.empty())
        return;
    bool wasEmpty = false;
    {
        const std::lock_guard lock(arrivedMutex_);
        wasEmpty = arrived_.empty();
        if (wasEmpty)
            arrived_.swap(batch);
        else
            std::move(batch.begin(), batch.end(), std::back_inserter(arrived_));
    }
    batch.clear();
    if (wasEmpty)
        QMetaObject::invokeMethod(this, &UdpServer::datagramsArrived, Qt::QueuedConnection);
}

std::vector<ReceivedDatagram> UdpServer::takeArrived()
{
    std::vector<ReceivedDatagram> taken;
    const std::lock_guard lock(arrivedMutex_);
    taken.swap(arrived_);
    return taken;
}
