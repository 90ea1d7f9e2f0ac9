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

// Sends each message it can; one that fails is skipped, as a lost datagram would be.
void sendAll(int fd, mmsghdr *messages, unsigned count)
{
    for (unsigned done = 0; done < count;) {
        const int sent = ::sendmmsg(fd, messages + done, count - done, MSG_NOSIGNAL);
        done += sent > 0 ? unsigned(sent) : 1;
    }
}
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
    // Best effort: the default buffer still works, it only loses more of a burst.
    ::setsockopt(socket_.descriptor(), SOL_SOCKET, SO_RCVBUF, &ReceiveBufferBytes,
                 sizeof ReceiveBufferBytes);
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
    // One buffer a datagram, one byte longer than the longest accepted, so that a longer one
    // shows as cut (MSG_TRUNC) and is dropped whole.
    std::vector<char> buffers(ReadBatch * (MaxDatagramSize + 1));
    std::array<iovec, ReadBatch> parts{};
    std::array<sockaddr_in, ReadBatch> senders{};
    std::array<mmsghdr, ReadBatch> received{};
    std::array<iovec, ReadBatch> acknowledgedParts{};
    std::array<mmsghdr, ReadBatch> acknowledgements{};
    std::vector<ReceivedDatagram> batch;
    std::array<pollfd, 2> watched{{{socket_.descriptor(), POLLIN, 0}, {wakeFd_, POLLIN, 0}}};

    while (!stop.stop_requested()) {
        if (::poll(watched.data(), watched.size(), -1) < 0 && errno != EINTR)
            break;
        while (batch.size() < MaxBatch) {
            for (unsigned i = 0; i < ReadBatch; ++i) {
                parts[i] = {&buffers[i * (MaxDatagramSize + 1)], MaxDatagramSize + 1};
                received[i].msg_hdr = {};
                received[i].msg_hdr.msg_name = &senders[i];
                received[i].msg_hdr.msg_namelen = sizeof senders[i];
                received[i].msg_hdr.msg_iov = &parts[i];
                received[i].msg_hdr.msg_iovlen = 1;
            }
            const int got =
                ::recvmmsg(socket_.descriptor(), received.data(), ReadBatch, MSG_DONTWAIT, nullptr);
            if (got <= 0)
                break; // nothing waiting, or an error that the next poll reports again
            const qint64 arrival = QDateTime::currentMSecsSinceEpoch();
            const auto isMessage = [&](std::size_t i) {
                const unsigned length = received[i].msg_len;
                return length > 0 && length <= MaxDatagramSize &&
                       !(received[i].msg_hdr.msg_flags & MSG_TRUNC);
            };

            // Acknowledged first, straight from the buffers; kept afterwards.
            unsigned acknowledging = 0;
            for (std::size_t i = 0; i < std::size_t(got); ++i) {
                if (!isMessage(i) || !acknowledges(endpointOf(senders[i])))
                    continue;
                const msghdr &header = received[i].msg_hdr;
                acknowledgedParts[acknowledging] = {header.msg_iov->iov_base, received[i].msg_len};
                mmsghdr &ack = acknowledgements[acknowledging];
                ack.msg_hdr = {};
                ack.msg_hdr.msg_name = header.msg_name;
                ack.msg_hdr.msg_namelen = header.msg_namelen;
                ack.msg_hdr.msg_iov = &acknowledgedParts[acknowledging++];
                ack.msg_hdr.msg_iovlen = 1;
            }
            sendAll(socket_.descriptor(), acknowledgements.data(), acknowledging);

            for (std::size_t i = 0; i < std::size_t(got); ++i) {
                if (isMessage(i)) // the rest is never handled as a message
                    batch.push_back({QByteArray(static_cast<const char *>(parts[i].iov_base),
                                                qsizetype(received[i].msg_len)),
                                     endpointOf(senders[i]), arrival});
            }
            if (unsigned(got) < ReadBatch)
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
