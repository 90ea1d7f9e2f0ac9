// SPDX-License-Identifier: GPL-3.0-or-later
#include "WsdSockets.h"

#include "platform/net/Ipv4.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#include <unistd.h>

namespace wsdscan {
namespace {
// The kernel caps this at net.core.rmem_max; a burst of 150 hosts' repeated matches is
// about 600 datagrams of 1.3 KiB.
constexpr int ReceiveBuffer = 4 * 1024 * 1024;
} // namespace

Fd::~Fd()
{
    if (fd_ >= 0)
        ::close(fd_);
}

// Both arguments are in host byte order and are converted here, so a caller must not pass one
// already converted.
sockaddr_in socketAddress(std::uint32_t address, std::uint16_t port)
{
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(address);
    return to;
}

std::vector<std::uint32_t> multicastInterfaces()
{
    std::vector<std::uint32_t> found;
    ifaddrs *list = nullptr;
    if (::getifaddrs(&list) != 0)
        return found;
    for (const ifaddrs *entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET)
            continue;
        const unsigned flags = entry->ifa_flags;
        if (!(flags & IFF_UP) || !(flags & IFF_MULTICAST) || (flags & IFF_LOOPBACK))
            continue;
        const std::uint32_t address =
            ntohl(reinterpret_cast<const sockaddr_in *>(entry->ifa_addr)->sin_addr.s_addr);
        if (std::find(found.begin(), found.end(), address) == found.end())
            found.push_back(address);
    }
    ::freeifaddrs(list);
    return found;
}

Fd discoverySocket()
{
    Fd fd(::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (fd.get() < 0)
        return fd;
    const sockaddr_in any = socketAddress(AnyIpv4Address, 0);
    if (::bind(fd.get(), reinterpret_cast<const sockaddr *>(&any), sizeof any) != 0)
        return Fd();
    const int buffer = ReceiveBuffer;
    ::setsockopt(fd.get(), SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
    // One hop: the segment's own computers, never beyond a router.
    const unsigned char ttl = 1;
    ::setsockopt(fd.get(), IPPROTO_IP, IP_MULTICAST_TTL, &ttl, sizeof ttl);
    return fd;
}

std::optional<MetadataGet> MetadataGet::start(const wsd::Target &target, QByteArray request,
                                              Deadline::Clock::time_point giveUp)
{
    Fd fd(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (fd.get() < 0)
        return std::nullopt;
    const sockaddr_in to = socketAddress(target.address, target.port);
    // On a non-blocking socket a connect under way reports EINPROGRESS; its outcome shows later in
    // serve(), as POLLOUT or as POLLERR or POLLHUP.
    if (::connect(fd.get(), reinterpret_cast<const sockaddr *>(&to), sizeof to) != 0 &&
        errno != EINPROGRESS)
        return std::nullopt;
    return MetadataGet(std::move(fd), std::move(request), giveUp);
}

pollfd MetadataGet::pollFor() const
{
    // POLLOUT also covers the wait for the connection, as a TCP socket turns writable once
    // connected.
    return {fd_.get(), short(sent_ < out_.size() ? POLLOUT : POLLIN), 0};
}

bool MetadataGet::serve(short events)
{
    if (sent_ < out_.size()) {
        if (events & (POLLERR | POLLHUP))
            return true;
        if (events & POLLOUT) {
            const ssize_t sent = ::send(fd_.get(), out_.constData() + sent_,
                                        std::size_t(out_.size() - sent_), MSG_NOSIGNAL);
            if (sent < 0 && errno != EAGAIN && errno != EINTR)
                return true;
            sent_ += std::max<ssize_t>(sent, 0);
        }
        return false;
    }
    if (!(events & (POLLIN | POLLERR | POLLHUP)))
        return false;
    char chunk[16 * 1024];
    bool closed = false;
    while (true) {
        const ssize_t got = ::recv(fd_.get(), chunk, sizeof chunk, 0);
        if (got > 0) {
            in_.append(chunk, got);
            if (in_.size() > wsd::MaxHttpResponseSize)
                return true;
            continue;
        }
        if (got == 0)
            closed = true;
        else if (errno == EINTR)
            continue;
        else if (errno != EAGAIN)
            return true;
        break;
    }
    const wsd::HttpResult result = wsd::httpResponse(in_, closed);
    if (result.state == wsd::HttpState::Done) {
        body_ = result.body;
        whole_ = true;
    }
    return closed || result.state != wsd::HttpState::Incomplete;
}

} // namespace wsdscan
