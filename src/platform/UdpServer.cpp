#include "UdpServer.h"

#include <QDateTime>
#include <arpa/inet.h>
#include <array>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Enough to keep the main thread fed during a flood without holding datagrams back for long.
constexpr std::size_t MaxBatch = 1024;
constexpr std::uint16_t FirstUnprivilegedPort = 1024;
// Datagrams taken off the socket by one call, and acknowledged by one: under load this saves
// two system calls in every pair, which is most of what a datagram costs.
constexpr unsigned ReadBatch = 32;
// Room for a burst of small datagrams from many senders at once (the kernel doubles it, and
// caps it at net.core.rmem_max).
constexpr int ReceiveBufferBytes = 1 << 20;

Ipv4Endpoint endpointOf(const sockaddr_in &address)
{
    return {ntohl(address.sin_addr.s_addr), ntohs(address.sin_port)};
}

// Up to ReadBatch datagrams read by one system call and acknowledged by another.
class DatagramBatch {
public:
    // Returns how many datagrams were read: 0 when none waited (or on an error, which the next
    // poll reports again).
    unsigned read(int fd)
    {
        for (unsigned i = 0; i < ReadBatch; ++i) {
            parts_[i] = {&buffers_[i * BufferSize], BufferSize};
            received_[i].msg_hdr = {};
            received_[i].msg_hdr.msg_name = &senders_[i];
            received_[i].msg_hdr.msg_namelen = sizeof senders_[i];
            received_[i].msg_hdr.msg_iov = &parts_[i];
            received_[i].msg_hdr.msg_iovlen = 1;
        }
        const int got = ::recvmmsg(fd, received_.data(), ReadBatch, MSG_DONTWAIT, nullptr);
        count_ = got > 0 ? unsigned(got) : 0;
        return count_;
    }

    // What is empty or longer than MaxDatagramSize is never handled as a message.
    bool isMessage(unsigned i) const
    {
        const unsigned length = received_[i].msg_len;
        return length > 0 && length <= UdpServer::MaxDatagramSize &&
               !(received_[i].msg_hdr.msg_flags & MSG_TRUNC);
    }
    Ipv4Endpoint sender(unsigned i) const { return endpointOf(senders_[i]); }
    QByteArray bytes(unsigned i) const
    {
        return QByteArray(&buffers_[i * BufferSize], qsizetype(received_[i].msg_len));
    }

    // Echoes each message whose sender `answered` accepts, straight from the buffers. One that
    // cannot be sent is skipped, as a lost datagram would be.
    template <typename Answered> void acknowledge(int fd, Answered answered)
    {
        unsigned echoes = 0;
        for (unsigned i = 0; i < count_; ++i) {
            if (!isMessage(i) || !answered(sender(i)))
                continue;
            echoParts_[echoes] = {parts_[i].iov_base, received_[i].msg_len};
            mmsghdr &echo = echoes_[echoes];
            echo.msg_hdr = {};
            echo.msg_hdr.msg_name = &senders_[i];
            echo.msg_hdr.msg_namelen = received_[i].msg_hdr.msg_namelen;
            echo.msg_hdr.msg_iov = &echoParts_[echoes++];
            echo.msg_hdr.msg_iovlen = 1;
        }
        for (unsigned done = 0; done < echoes;) {
            const int sent = ::sendmmsg(fd, echoes_.data() + done, echoes - done, MSG_NOSIGNAL);
            done += sent > 0 ? unsigned(sent) : 1;
        }
    }

private:
    // One byte longer than the longest message, so that a longer datagram shows as cut.
    static constexpr std::size_t BufferSize = UdpServer::MaxDatagramSize + 1;

    std::vector<char> buffers_ = std::vector<char>(ReadBatch * BufferSize);
    std::array<iovec, ReadBatch> parts_{};
    std::array<sockaddr_in, ReadBatch> senders_{};
    std::array<mmsghdr, ReadBatch> received_{};
    std::array<iovec, ReadBatch> echoParts_{};
    std::array<mmsghdr, ReadBatch> echoes_{};
    unsigned count_ = 0;
};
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
    activationFailure_ = 0;
    if (QString error = socket_.bind(binding_, &activationFailure_); !error.isEmpty())
        return error;
    // Best effort: the default buffer still works, it only loses more of a burst.
    ::setsockopt(socket_.descriptor(), SOL_SOCKET, SO_RCVBUF, &ReceiveBufferBytes,
                 sizeof ReceiveBufferBytes);
    wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd_ < 0) {
        activationFailure_ = errno;
        socket_ = UdpSocket();
        return QStringLiteral("Could not start the listener. %1.")
            .arg(QString::fromLocal8Bit(strerror(activationFailure_)));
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
    DatagramBatch incoming;
    std::vector<ReceivedDatagram> batch;
    std::array<pollfd, 2> watched{{{socket_.descriptor(), POLLIN, 0}, {wakeFd_, POLLIN, 0}}};

    while (!stop.stop_requested()) {
        if (::poll(watched.data(), watched.size(), -1) < 0 && errno != EINTR)
            break;
        while (batch.size() < MaxBatch) {
            const unsigned got = incoming.read(socket_.descriptor());
            const qint64 arrival = QDateTime::currentMSecsSinceEpoch();
            // Acknowledged first, kept afterwards.
            incoming.acknowledge(socket_.descriptor(),
                                 [this](Ipv4Endpoint peer) { return acknowledges(peer); });
            for (unsigned i = 0; i < got; ++i) {
                if (incoming.isMessage(i))
                    batch.push_back({incoming.bytes(i), incoming.sender(i), arrival});
            }
            if (got < ReadBatch)
                break; // the socket is empty now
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
