// SPDX-License-Identifier: GPL-3.0-or-later
#include "UdpServer.h"

#include "EchoLoopGuard.h"
#include "ReceiveSteering.h"
#include "RefusalLog.h"
#include "platform/Logging.h"
#include "platform/ThreadWake.h"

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
constexpr std::uint16_t FirstUnprivilegedPort = 1024;
// Datagrams taken off the socket by one call, and acknowledged by one: under load this saves
// two system calls in every pair, which is most of what a datagram costs.
constexpr unsigned ReadBatch = 32;
// Room for a burst of small datagrams from many senders at once (the kernel doubles it, and
// caps it at net.core.rmem_max).
constexpr int ReceiveBufferBytes = 1 << 20;
// Linux gives the loopback interface this index in every network namespace.
constexpr int LoopbackInterfaceIndex = 1;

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

// Whether a failed wait or read is to be tried again: interrupted, the kernel short of memory
// for a moment (after a pause), or an error that the network reported for an earlier datagram.
// Only what says the socket itself is unusable is not.
bool isMomentary(int error)
{
    switch (error) {
    case EBADF:
    case EFAULT:
    case EINVAL:
    case ENOTSOCK:
        return false;
    case ENOMEM:
    case ENOBUFS:
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return true;
    default:
        return true;
    }
}

// Up to ReadBatch datagrams read by one system call and acknowledged by another.
class DatagramBatch {
public:
    // Waits for a datagram, then reads it and what else waits, at most `most` (up to ReadBatch)
    // together; returns how many were read, or -1 (errno says why).
    int read(int fd, unsigned most)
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
        // One system call a wake-up, where poll() and a read would be two: the wait for the next
        // datagram is most of a round trip at one in flight.
        const int got = ::recvmmsg(fd, received_.data(), most, MSG_WAITFORONE, nullptr);
        count_ = got > 0 ? unsigned(got) : 0;
        return got;
    }

    // What is empty or longer than MaxDatagramSize is never handled as a message.
    bool isMessage(unsigned i) const
    {
        const unsigned length = received_[i].msg_len;
        return length > 0 && length <= MaxDatagramSize &&
               !(received_[i].msg_hdr.msg_flags & MSG_TRUNC);
    }
    Ipv4Endpoint sender(unsigned i) const { return endpointOf(senders_[i]); }
    ArrivalQueue::Incoming incoming(unsigned i) const
    {
        return {&buffers_[i * BufferSize], received_[i].msg_len, sender(i)};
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

// One socket on the port and the thread that reads it.
struct UdpServer::Receiver {
    UdpSocket socket;
    ThreadWake wake; // ends the thread's poll: to stop, or to read again
    std::jthread thread;
};

UdpServer::UdpServer(Ipv4Endpoint binding, QObject *parent, std::size_t maxWaitingBytes,
                     unsigned receivers)
    : QObject(parent), binding_(binding), wantedReceivers_(std::clamp(receivers, 1u, MaxReceivers)),
      arrived_(maxWaitingBytes, MaxDatagramSize)
{}

UdpServer::~UdpServer()
{
    // A thread waits in its socket's read, or, paused, for its wake.
    for (const auto &receiver : receivers_) {
        receiver->thread.request_stop();
        ::shutdown(receiver->socket.descriptor(), SHUT_RD);
        receiver->wake.wake();
    }
    for (const auto &receiver : receivers_)
        receiver->thread.join();
}

unsigned UdpServer::defaultReceivers()
{
    return std::clamp(std::thread::hardware_concurrency() / 2, 1u, MaxReceivers);
}

Ipv4Endpoint UdpServer::localEndpoint() const
{
    return receivers_.empty() ? Ipv4Endpoint{} : receivers_.front()->socket.localEndpoint();
}

namespace {
// Further sockets on the first one's port, with the kernel choosing among them by the datagram's
// source address. All or nothing: where the kernel shares no port or runs no program, the first
// socket stays alone, and takes everything.
std::vector<UdpSocket> steeredSockets(UdpSocket first, unsigned count)
{
    std::vector<UdpSocket> sockets;
    sockets.push_back(std::move(first));
    if (count < 2 || !sockets[0].openGroup())
        return sockets;
    const Ipv4Endpoint local = sockets[0].localEndpoint();
    while (sockets.size() < count) {
        UdpSocket joined;
        if (joined.bind(local, UdpSocket::Sharing::JoinGroup))
            break;
        sockets.push_back(std::move(joined));
    }
    const std::vector<sock_filter> code = steeringProgram(count);
    const sock_fprog program{static_cast<unsigned short>(code.size()),
                             const_cast<sock_filter *>(code.data())};
    if (sockets.size() < count ||
        ::setsockopt(sockets[0].descriptor(), SOL_SOCKET, SO_ATTACH_REUSEPORT_CBPF, &program,
                     sizeof program) != 0) {
        sockets.resize(1);
        sockets[0].openGroup(false);
    }
    return sockets;
}
} // namespace

SystemError UdpServer::activate()
{
    if (isActive())
        return {};
    // The first socket binds alone, as a second copy's would: only a free port is taken.
    UdpSocket first;
    if (SystemError error = first.bind(binding_))
        return error;
    std::vector<std::unique_ptr<Receiver>> receivers;
    for (UdpSocket &socket : steeredSockets(std::move(first), wantedReceivers_)) {
        const int fd = socket.descriptor();
        // Best effort: the default buffer still works, it only loses more of a burst.
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &ReceiveBufferBytes, sizeof ReceiveBufferBytes);
        const int on = 1;
        auto receiver = std::make_unique<Receiver>();
        if (::setsockopt(fd, IPPROTO_IP, IP_PKTINFO, &on, sizeof on) != 0 ||
            !receiver->wake.isValid()) {
            const int failure = errno;
            //: %1 is the system's reason, in the system's words.
            return {failure,
                    QCoreApplication::translate("UdpServer", "Could not start the listener. %1.")
                        .arg(SystemError::systemText(failure))};
        }
        receiver->socket = std::move(socket);
        receivers.push_back(std::move(receiver));
    }
    // Every thread knows how many there are before the first starts.
    receivers_ = std::move(receivers);
    for (unsigned i = 0; i < receivers_.size(); ++i)
        receivers_[i]->thread = std::jthread([this, i](std::stop_token stop) { listen(stop, i); });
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

void UdpServer::stopListening(int error)
{
    int none = 0;
    if (!listenFailure_.compare_exchange_strong(none, error, std::memory_order_relaxed))
        return; // told already
    // Whoever shows that messages are received must say otherwise.
    QMetaObject::invokeMethod(
        this, [this, error] { emit stoppedReceiving(error); }, Qt::QueuedConnection);
    // A socket's other threads would answer some computers and not others.
    for (const auto &receiver : receivers_) {
        receiver->thread.request_stop();
        ::shutdown(receiver->socket.descriptor(), SHUT_RD);
        receiver->wake.wake();
    }
}

void UdpServer::wake(ArrivalQueue::Receivers receivers) const
{
    for (unsigned i = 0; i < receivers_.size(); ++i)
        if (receivers & (ArrivalQueue::Receivers(1) << i))
            receivers_[i]->wake.wake();
}

void UdpServer::listen(std::stop_token stop, unsigned index)
{
    const Receiver &self = *receivers_[index];
    const auto receivers = unsigned(receivers_.size());
    DatagramBatch incoming;
    EchoLoopGuard loops;
    RefusalLog refusals;
    bool paused = false;
    std::vector<std::uint32_t> broadcasts;
    unsigned broadcastsSeen = 0;
    std::array<ArrivalQueue::Incoming, ReadBatch> kept;
    const int fd = self.socket.descriptor();

    while (!stop.stop_requested()) {
        if (!arrived_.mayRead(index)) {
            // Paused, the socket is not read: what arrives waits in its buffer, or is lost.
            if (!std::exchange(paused, true))
                qCDebug(lcNet) << "The window's queue is full: port 7 is not read until it "
                                  "catches up";
            pollfd wake{self.wake.descriptor(), POLLIN, 0};
            if (::poll(&wake, 1, -1) == 1)
                self.wake.take();
            else if (const int error = errno; !isMomentary(error)) {
                stopListening(error);
                break;
            }
            continue;
        }
        if (std::exchange(paused, false))
            qCDebug(lcNet) << "Port 7 is read again";
        const int got = incoming.read(fd, ReadBatch);
        if (got < 0) {
            if (const int error = errno; !isMomentary(error)) {
                stopListening(error);
                break;
            }
            continue;
        }
        // Read after the wait, which may have begun before the main thread set them.
        if (broadcastsVersion_.load(std::memory_order_acquire) != broadcastsSeen) {
            const std::lock_guard lock(broadcastMutex_);
            broadcasts = broadcasts_;
            broadcastsSeen = broadcastsVersion_.load(std::memory_order_relaxed);
        }
        const qint64 arrival = QDateTime::currentMSecsSinceEpoch();
        const std::uint32_t nowMs = monotonicMsecs();
        const std::uint32_t own = ownAddress_.load(std::memory_order_relaxed);
        const bool logging = RefusalLog::enabled();
        for (unsigned i = 0; i < unsigned(got); ++i) {
            const Ipv4Endpoint peer = incoming.sender(i);
            Verdict verdict = Verdict::AnswerAndKeep;
            const char *why = nullptr;
            if (receivers > 1 && receiverOf(peer.address, receivers) != index) {
                // A broadcast reaches every socket of the group: each keeps only its own.
                verdict = Verdict::Drop;
            } else if (!incoming.isMessage(i)) {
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
                refusals.refused(peer, incoming.incoming(i).length, why, nowMs);
        }
        // What the queue cannot take is not answered either: it is lost, as what the kernel
        // drops meanwhile is. Only a thread that read while another filled the queue loses any.
        std::array<unsigned, ReadBatch> keptIndex;
        unsigned keeping = 0;
        for (unsigned i = 0; i < unsigned(got); ++i)
            if (incoming.verdict(i) != Verdict::Drop) {
                keptIndex[keeping] = i;
                kept[keeping++] = incoming.incoming(i);
            }
        // Queued before it is answered: what this sender, or another, sends once it has the
        // answer is queued after it.
        const ArrivalQueue::Put put = arrived_.put(index, {kept.data(), keeping}, arrival);
        const auto fitting = unsigned(put.queued);
        for (unsigned k = fitting; k < keeping; ++k) {
            incoming.setVerdict(keptIndex[k], Verdict::Drop);
            if (logging)
                refusals.refused(kept[k].peer, qsizetype(kept[k].length),
                                 "the window's queue is full: dropped", nowMs);
        }
        incoming.acknowledge(fd);
        if (put.wasEmpty)
            QMetaObject::invokeMethod(this, &UdpServer::datagramsArrived, Qt::QueuedConnection);
        wake(put.wake);
    }
}

std::vector<ReceivedDatagram> UdpServer::takeArrived(std::size_t most)
{
    ArrivalQueue::Receivers resume = 0;
    std::vector<ReceivedDatagram> taken = arrived_.take(most, resume);
    wake(resume);
    return taken;
}
