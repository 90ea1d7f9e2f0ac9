// SPDX-License-Identifier: GPL-3.0-or-later
#include "UdpSocket.h"

#include <QCoreApplication>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <linux/errqueue.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace {

// Owns one IPv4 UDP descriptor: bind creates and configures it, the send and receive methods work
// on it, and the destructor closes it. Endpoints are in host byte order everywhere except in the
// system structures, so each crossing converts them. The only state held here is fd_, with -1 for
// closed; the const methods can still change options and consume queues in the kernel. Errors of
// earlier sends wait in a queue apart from the datagrams: reportSendErrors turns it on, and
// takeSendError then takes one entry per call.
sockaddr_in toSockaddr(Ipv4Endpoint endpoint)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(endpoint.address);
    address.sin_port = htons(endpoint.port);
    return address;
}

SystemError bindError(int error)
{
    switch (error) {
    case EADDRINUSE:
        return {error,
                QCoreApplication::translate(
                    "UdpSocket", "Could not bind socket. Address and port are already in use.")};
    case EACCES:
    case EPERM:
        return {error, QCoreApplication::translate("UdpSocket",
                                                   "Could not bind socket. Permission denied.")};
    default:
        //: %1 is the system's reason, in the system's words.
        return {error, QCoreApplication::translate("UdpSocket", "Could not bind socket. %1.")
                           .arg(SystemError::systemText(error))};
    }
}

// The header of one datagram in `part`, to or from `address`, with `control` for its ancillary
// data.
msghdr datagramHeader(sockaddr_in &address, iovec &part, char *control, std::size_t controlSize)
{
    // The header only points to the address, the part and the control buffer, so all three must
    // outlive the system call that uses it.
    msghdr header{};
    header.msg_name = &address;
    header.msg_namelen = sizeof address;
    header.msg_iov = &part;
    header.msg_iovlen = 1;
    header.msg_control = control;
    header.msg_controllen = controlSize;
    return header;
}

} // namespace

// The source is left at -1, so its destructor does not close the descriptor that moved here.
UdpSocket::UdpSocket(UdpSocket &&other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

UdpSocket &UdpSocket::operator=(UdpSocket &&other) noexcept
{
    // Without this check, a move to itself would close the descriptor and lose it.
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

UdpSocket::~UdpSocket()
{
    close();
}

void UdpSocket::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    // A second close then does nothing; a stale number could by then belong to another open file.
    fd_ = -1;
}

SystemError UdpSocket::bind(Ipv4Endpoint local, Sharing sharing)
{
    // The old socket goes first, so a failed bind leaves the object closed, not on its former
    // port.
    close();
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        // Saved at once, because the calls that build the message may change errno.
        const int failure = errno;
        //: %1 is the system's reason, in the system's words.
        return {failure, QCoreApplication::translate("UdpSocket", "Could not create socket. %1.")
                             .arg(SystemError::systemText(failure))};
    }
    const int on = 1;
    const sockaddr_in address = toSockaddr(local);
    // No SO_REUSEADDR: the port belongs to one socket alone, or to one group.
    if (::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0 ||
        (sharing == Sharing::JoinGroup &&
         ::setsockopt(fd, SOL_SOCKET, SO_REUSEPORT, &on, sizeof on) != 0) ||
        ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        // Taken before ::close, which may overwrite it.
        const int failure = errno;
        ::close(fd);
        return bindError(failure);
    }
    // Set only when every step has succeeded, so an open object is also a bound one.
    fd_ = fd;
    return {};
}

bool UdpSocket::openGroup(bool open) const
{
    // The kernel compares this option when another socket binds, so clearing it keeps out
    // newcomers but does not remove sockets that already share the port.
    const int value = open ? 1 : 0;
    return ::setsockopt(fd_, SOL_SOCKET, SO_REUSEPORT, &value, sizeof value) == 0;
}

Ipv4Endpoint UdpSocket::localEndpoint() const
{
    sockaddr_in address{};
    socklen_t length = sizeof address;
    // After a bind to port 0, this query gives the port that the kernel picked.
    if (fd_ < 0 || ::getsockname(fd_, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return {};
    return {ntohl(address.sin_addr.s_addr), ntohs(address.sin_port)};
}

bool UdpSocket::sendTo(Ipv4Endpoint peer, const QByteArray &bytes) const
{
    const sockaddr_in address = toSockaddr(peer);
    const ssize_t sent =
        ::sendto(fd_, bytes.constData(), static_cast<std::size_t>(bytes.size()), MSG_NOSIGNAL,
                 reinterpret_cast<const sockaddr *>(&address), sizeof address);
    // A failure gives -1, which no size equals; an empty datagram gives 0 and counts as sent.
    return sent == bytes.size();
}

bool UdpSocket::sendThrough(unsigned interfaceIndex, std::uint32_t source, Ipv4Endpoint peer,
                            const QByteArray &bytes) const
{
    sockaddr_in address = toSockaddr(peer);
    iovec part{const_cast<char *>(bytes.constData()), static_cast<std::size_t>(bytes.size())};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))]{};
    msghdr header = datagramHeader(address, part, control, sizeof control);
    cmsghdr *info = CMSG_FIRSTHDR(&header);
    info->cmsg_level = IPPROTO_IP;
    info->cmsg_type = IP_PKTINFO;
    info->cmsg_len = CMSG_LEN(sizeof(in_pktinfo));
    in_pktinfo through{};
    through.ipi_ifindex = int(interfaceIndex);
    // On sending, ipi_spec_dst is the local source address, while the destination stays in
    // msg_name.
    through.ipi_spec_dst.s_addr = htonl(source);
    std::memcpy(CMSG_DATA(info), &through, sizeof through);
    return ::sendmsg(fd_, &header, MSG_NOSIGNAL) == bytes.size();
}

UdpSocket::Received UdpSocket::receive(std::span<char> buffer) const
{
    sockaddr_in from{};
    iovec part{buffer.data(), buffer.size()};
    msghdr header{};
    header.msg_name = &from;
    header.msg_namelen = sizeof from;
    header.msg_iov = &part;
    header.msg_iovlen = 1;

    Received result;
    const ssize_t length = ::recvmsg(fd_, &header, MSG_DONTWAIT);
    if (length < 0) {
        // An interrupted call also counts as nothing waiting, not as an error.
        result.status = (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
                            ? Received::Status::NothingWaiting
                            : Received::Status::Error;
        return result;
    }
    result.peer = {ntohl(from.sin_addr.s_addr), ntohs(from.sin_port)};
    result.length = static_cast<std::size_t>(length);
    // The length alone cannot show a cut: with a buffer of 8192 bytes, datagrams of 8192 and 9000
    // bytes both give 8192, and only the second sets MSG_TRUNC.
    result.status =
        (header.msg_flags & MSG_TRUNC) ? Received::Status::Truncated : Received::Status::Datagram;
    return result;
}

bool UdpSocket::reportSendErrors() const
{
    // Once this is on, a queued error can also make a later, unrelated call on the socket fail.
    const int on = 1;
    return ::setsockopt(fd_, SOL_IP, IP_RECVERR, &on, sizeof on) == 0;
}

std::optional<UdpSocket::SendError> UdpSocket::takeSendError() const
{
    // An ICMP message quotes at most 576 bytes of what it is about.
    constexpr std::size_t MaxQuote = 576;
    sockaddr_in destination{};
    char quote[MaxQuote];
    iovec part{quote, sizeof quote};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(sock_extended_err) + sizeof(sockaddr_in))];
    msghdr header = datagramHeader(destination, part, control, sizeof control);
    const ssize_t quoted = ::recvmsg(fd_, &header, MSG_ERRQUEUE | MSG_DONTWAIT);
    if (quoted < 0)
        return std::nullopt;
    SendError result;
    result.destination = {ntohl(destination.sin_addr.s_addr), ntohs(destination.sin_port)};
    for (cmsghdr *c = CMSG_FIRSTHDR(&header); c; c = CMSG_NXTHDR(&header, c)) {
        if (c->cmsg_level != SOL_IP || c->cmsg_type != IP_RECVERR)
            continue;
        sock_extended_err extended;
        std::memcpy(&extended, CMSG_DATA(c), sizeof extended);
        result.error = int(extended.ee_errno);
        // An error of the kernel's own, without ICMP, keeps type and code at -1 and leaves the
        // quote empty.
        if (extended.ee_origin == SO_EE_ORIGIN_ICMP) {
            result.icmpType = extended.ee_type;
            result.icmpCode = extended.ee_code;
            result.quoted = QByteArray(quote, qsizetype(quoted));
            // The offender's address follows the fixed part, so the length must cover both before
            // it is read.
            if (c->cmsg_len >= CMSG_LEN(sizeof extended + sizeof(sockaddr_in))) {
                sockaddr_in offender;
                std::memcpy(&offender, CMSG_DATA(c) + sizeof extended, sizeof offender);
                if (offender.sin_family == AF_INET)
                    result.offender = ntohl(offender.sin_addr.s_addr);
            }
        }
        // One entry describes one failed datagram; further ones stay queued for the next call.
        break;
    }
    return result;
}
