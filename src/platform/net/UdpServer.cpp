#include "UdpServer.h"

#include "EchoLoopGuard.h"
#include "RefusalLog.h"
#include "platform/Logging.h"

#include <QCoreApplication>
#include <QDateTime>
#include <algorithm>
#include <arpa/inet.h>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <sys/socket.h>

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
// Linux gives the loopback interface this index in every network namespace.
constexpr int LoopbackInterfaceIndex = 1;
// The most that one datagram read can add to the queue.
constexpr std::size_t LargestQueuedCost = MaxDatagramSize + UdpServer::QueuedDatagramCost;

Ipv4Endpoint endpointOf(const sockaddr_in &address)
{
    return {ntohl(address.sin_addr.s_addr), ntohs(address.sin_port)};
}

std::uint32_t monotonicMsecs()
{
    using namespace std::chrono;
    return std::uint32_t(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

enum class Verdict : unsigned char { Drop, Keep, AnswerAndKeep };

// Up to ReadBatch datagrams read by one system call and acknowledged by another.
class DatagramBatch {
public:
    // Reads at most `most` (up to ReadBatch) datagrams; returns how many were read: 0 when none
    // waited (or on an error, which the next poll reports again).
    unsigned read(int fd, unsigned most)
    {
        for (unsigned i = 0; i < most; ++i) {
            parts_[i] = {&buffers_[i * BufferSize], BufferSize};
            received_[i].msg_hdr = {};
            received_[i].msg_hdr.msg_name = &senders_[i];
            received_[i].msg_hdr.msg_namelen = sizeof senders_[i];
            received_[i].msg_hdr.msg_iov = &parts_[i];
            received_[i].msg_hdr.msg_iovlen = 1;
            received_[i].msg_hdr.msg_control = controls_[i].space;
            received_[i].msg_hdr.msg_controllen = sizeof controls_[i].space;
        }
        const int got = ::recvmmsg(fd, received_.data(), most, MSG_DONTWAIT, nullptr);
        count_ = got > 0 ? unsigned(got) : 0;
        return count_;
    }

    // What is empty or longer than MaxDatagramSize is never handled as a message.
    bool isMessage(unsigned i) const
    {
        const unsigned length = received_[i].msg_len;
        return length > 0 && length <= MaxDatagramSize &&
               !(received_[i].msg_hdr.msg_flags & MSG_TRUNC);
    }
    Ipv4Endpoint sender(unsigned i) const { return endpointOf(senders_[i]); }
    QByteArrayView bytes(unsigned i) const
    {
        return {&buffers_[i * BufferSize], qsizetype(received_[i].msg_len)};
    }
    // From the interface that the kernel reports (IP_PKTINFO); false when it reports none.
    bool arrivedOnLoopback(unsigned i) const
    {
        const std::optional<in_pktinfo> info = arrival(i);
        return info && info->ipi_ifindex == LoopbackInterfaceIndex;
    }

    void setVerdict(unsigned i, Verdict verdict) { verdicts_[i] = verdict; }
    Verdict verdict(unsigned i) const { return verdicts_[i]; }

    // Echoes each datagram whose verdict says so, straight from the buffers. One that cannot be
    // sent is skipped, as a lost datagram would be.
    void acknowledge(int fd)
    {
        unsigned echoes = 0;
        for (unsigned i = 0; i < count_; ++i) {
            if (verdicts_[i] != Verdict::AnswerAndKeep)
                continue;
            echoParts_[echoes] = {parts_[i].iov_base, received_[i].msg_len};
            mmsghdr &echo = echoes_[echoes];
            echo.msg_hdr = {};
            echo.msg_hdr.msg_name = &senders_[i];
            echo.msg_hdr.msg_namelen = received_[i].msg_hdr.msg_namelen;
            echo.msg_hdr.msg_iov = &echoParts_[echoes];
            echo.msg_hdr.msg_iovlen = 1;
            fromAddressAsked(echo.msg_hdr, echoControls_[echoes], i);
            ++echoes;
        }
        for (unsigned done = 0; done < echoes;) {
            const int sent = ::sendmmsg(fd, echoes_.data() + done, echoes - done, MSG_NOSIGNAL);
            done += sent > 0 ? unsigned(sent) : 1;
        }
    }

private:
    // One byte longer than the longest message, so that a longer datagram shows as cut.
    static constexpr std::size_t BufferSize = MaxDatagramSize + 1;
    union Control {
        cmsghdr header; // for its alignment
        char space[CMSG_SPACE(sizeof(in_pktinfo))];
    };

    // What the kernel reports of the datagram's arrival: its interface, the destination in its
    // header (ipi_addr) and the local address it came to (ipi_spec_dst).
    std::optional<in_pktinfo> arrival(unsigned i) const
    {
        msghdr &header = const_cast<msghdr &>(received_[i].msg_hdr);
        for (cmsghdr *c = CMSG_FIRSTHDR(&header); c; c = CMSG_NXTHDR(&header, c)) {
            if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_PKTINFO) {
                in_pktinfo info;
                std::memcpy(&info, CMSG_DATA(c), sizeof info);
                return info;
            }
        }
        return std::nullopt;
    }

    // A sender takes only an echo from the address it sent to, so the echo of a datagram sent to
    // one of this machine's addresses leaves from that address, whichever the kernel would pick
    // for the route back (a second address on the interface, 127.0.1.1 on loopback). The kernel
    // reports the local address as the header's destination exactly then; for a broadcast it
    // reports an interface's address instead, and the echo leaves from the one the kernel picks
    // for the route back: never from the broadcast address, which is no source.
    void fromAddressAsked(msghdr &echo, Control &control, unsigned i) const
    {
        const std::optional<in_pktinfo> info = arrival(i);
        if (!info || info->ipi_spec_dst.s_addr != info->ipi_addr.s_addr ||
            info->ipi_addr.s_addr == htonl(INADDR_ANY))
            return;
        echo.msg_control = control.space;
        echo.msg_controllen = sizeof control.space;
        cmsghdr *c = CMSG_FIRSTHDR(&echo);
        c->cmsg_level = IPPROTO_IP;
        c->cmsg_type = IP_PKTINFO;
        c->cmsg_len = CMSG_LEN(sizeof(in_pktinfo));
        in_pktinfo source{};
        source.ipi_spec_dst = info->ipi_addr; // the interface is left to the route back
        std::memcpy(CMSG_DATA(c), &source, sizeof source);
    }

    std::vector<char> buffers_ = std::vector<char>(ReadBatch * BufferSize);
    std::array<iovec, ReadBatch> parts_{};
    std::array<sockaddr_in, ReadBatch> senders_{};
    std::array<Control, ReadBatch> controls_{};
    std::array<mmsghdr, ReadBatch> received_{};
    std::array<Verdict, ReadBatch> verdicts_{};
    std::array<iovec, ReadBatch> echoParts_{};
    std::array<mmsghdr, ReadBatch> echoes_{};
    std::array<Control, ReadBatch> echoControls_{};
    unsigned count_ = 0;
};
} // namespace

UdpServer::UdpServer(Ipv4Endpoint binding, QObject *parent, std::size_t maxWaitingBytes)
    : QObject(parent), binding_(binding),
      maxWaitingBytes_(std::max(maxWaitingBytes, LargestQueuedCost))
{}

UdpServer::~UdpServer()
{
    if (listener_.joinable()) {
        listener_.request_stop();
        wake_->wake();
        listener_.join();
    }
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
    const int on = 1;
    if (::setsockopt(socket_.descriptor(), IPPROTO_IP, IP_PKTINFO, &on, sizeof on) != 0 ||
        !wake_.emplace().isValid()) {
        activationFailure_ = errno;
        socket_ = UdpSocket();
        //: %1 is the system's reason, in the system's words.
        return QCoreApplication::translate("UdpServer", "Could not start the listener. %1.")
            .arg(QString::fromLocal8Bit(strerror(activationFailure_)));
    }
    listener_ = std::jthread([this](std::stop_token stop) { listen(stop); });
    return {};
}

void UdpServer::setBroadcastAddresses(std::vector<std::uint32_t> addresses)
{
    const std::lock_guard lock(broadcastMutex_);
    if (addresses == broadcasts_)
        return;
    broadcasts_ = std::move(addresses);
    broadcastsVersion_.fetch_add(1, std::memory_order_release);
}

void UdpServer::listen(std::stop_token stop)
{
    DatagramBatch incoming;
    EchoLoopGuard loops;
    RefusalLog refusals;
    std::vector<std::uint32_t> broadcasts;
    unsigned broadcastsSeen = 0;
    std::vector<ReceivedDatagram> batch;
    std::size_t batchBytes = 0;
    bool paused = false;
    const int fd = socket_.descriptor();
    std::array<pollfd, 2> watched{{{fd, POLLIN, 0}, {wake_->descriptor(), POLLIN, 0}}};

    while (!stop.stop_requested()) {
        // Paused, the socket is not even watched: what arrives waits in its buffer, or is lost.
        watched[0].fd = paused ? -1 : fd;
        if (::poll(watched.data(), watched.size(), -1) < 0) {
            const int error = errno;
            if (error == EINTR)
                continue;
            if (error == ENOMEM) { // the kernel's, for a moment: it comes back
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                continue;
            }
            // Nothing else passes: whoever shows that messages are received must say otherwise.
            listenFailure_.store(error, std::memory_order_relaxed);
            QMetaObject::invokeMethod(
                this, [this, error] { emit stoppedReceiving(error); }, Qt::QueuedConnection);
            break;
        }
        if (watched[1].revents & POLLIN)
            wake_->take();
        if (broadcastsVersion_.load(std::memory_order_acquire) != broadcastsSeen) {
            const std::lock_guard lock(broadcastMutex_);
            broadcasts = broadcasts_;
            broadcastsSeen = broadcastsVersion_.load(std::memory_order_relaxed);
        }
        while (batch.size() < MaxBatch) {
            // Only as many as the queue can still take, should each be of the largest size.
            const std::size_t used = arrivedBytes_.load(std::memory_order_relaxed) + batchBytes;
            const std::size_t room = used < maxWaitingBytes_ ? maxWaitingBytes_ - used : 0;
            const auto most = unsigned(std::min<std::size_t>(ReadBatch, room / LargestQueuedCost));
            if (most == 0)
                break;
            const unsigned got = incoming.read(fd, most);
            const qint64 arrival = QDateTime::currentMSecsSinceEpoch();
            const std::uint32_t nowMs = monotonicMsecs();
            const std::uint32_t own = ownAddress_.load(std::memory_order_relaxed);
            const bool logging = RefusalLog::enabled();
            for (unsigned i = 0; i < got; ++i) {
                const Ipv4Endpoint peer = incoming.sender(i);
                Verdict verdict = Verdict::AnswerAndKeep;
                const char *why = nullptr;
                if (!incoming.isMessage(i)) {
                    verdict = Verdict::Drop;
                    why = "empty or longer than a message: dropped";
                } else if (!isPeerSource(peer.address, incoming.arrivedOnLoopback(i), broadcasts)) {
                    verdict = Verdict::Drop;
                    why = "a source no peer sends from: dropped";
                } else if (!loops.admits(peer, nowMs)) {
                    verdict = Verdict::Drop; // logged only or answered, each within the bound
                    why = "too many in a row from there: dropped";
                } else if (peer.port < FirstUnprivilegedPort) {
                    verdict = Verdict::Keep;
                    why = "a privileged port: logged only";
                } else if (own != 0 && peer.address == own) {
                    verdict = Verdict::Keep;
                    why = "this computer's own address: logged only";
                }
                incoming.setVerdict(i, verdict);
                if (why && logging)
                    refusals.refused(peer, incoming.bytes(i).size(), why, nowMs);
            }
            incoming.acknowledge(fd); // acknowledged first, kept afterwards
            for (unsigned i = 0; i < got; ++i) {
                if (incoming.verdict(i) == Verdict::Drop)
                    continue;
                const QByteArrayView bytes = incoming.bytes(i);
                batch.push_back({bytes.toByteArray(), incoming.sender(i), arrival});
                batchBytes += std::size_t(bytes.size()) + QueuedDatagramCost;
            }
            if (got < most)
                break; // the socket is empty now
        }
        const bool wasPaused = std::exchange(paused, handOver(batch, batchBytes));
        if (paused != wasPaused)
            qCDebug(lcNet) << (paused ? "The window's queue is full: port 7 is not read until it "
                                        "catches up"
                                      : "Port 7 is read again");
    }
}

bool UdpServer::handOver(std::vector<ReceivedDatagram> &batch, std::size_t &batchBytes)
{
    bool wasEmpty = false;
    bool full = false;
    {
        const std::lock_guard lock(arrivedMutex_);
        if (!batch.empty()) {
            wasEmpty = arrived_.empty();
            std::move(batch.begin(), batch.end(), std::back_inserter(arrived_));
        }
        const std::size_t bytes = arrivedBytes_.load(std::memory_order_relaxed) + batchBytes;
        arrivedBytes_.store(bytes, std::memory_order_relaxed);
        full = maxWaitingBytes_ - bytes < LargestQueuedCost;
        paused_ = full;
    }
    batch.clear();
    batchBytes = 0;
    if (wasEmpty)
        QMetaObject::invokeMethod(this, &UdpServer::datagramsArrived, Qt::QueuedConnection);
    return full;
}

std::vector<ReceivedDatagram> UdpServer::takeArrived(std::size_t most)
{
    std::vector<ReceivedDatagram> taken;
    bool resume = false;
    {
        const std::lock_guard lock(arrivedMutex_);
        const std::size_t count = std::min(most, arrived_.size());
        taken.reserve(count);
        std::size_t takenBytes = 0;
        for (std::size_t i = 0; i < count; ++i) {
            takenBytes += std::size_t(arrived_.front().bytes.size()) + QueuedDatagramCost;
            taken.push_back(std::move(arrived_.front()));
            arrived_.pop_front();
        }
        const std::size_t left = arrivedBytes_.load(std::memory_order_relaxed) - takenBytes;
        arrivedBytes_.store(left, std::memory_order_relaxed);
        // The listener reads again once a datagram of the largest size would fit.
        if (paused_ && maxWaitingBytes_ - left >= LargestQueuedCost)
            resume = std::exchange(paused_, false);
    }
    if (resume)
        wake_->wake();
    return taken;
}
