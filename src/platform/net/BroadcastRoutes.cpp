// SPDX-License-Identifier: GPL-3.0-or-later
#include "BroadcastRoutes.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Asks the kernel for its IPv4 routes over a netlink socket and reduces the answer to a sorted
// list of broadcast addresses. kernelBroadcastRoutes sends one request and reads datagrams until
// the dump ends; readBroadcastRoutes walks the messages of each datagram, and broadcastDestination
// takes the address out of a route that qualifies. Destinations gather in one vector across
// datagrams and are handed out only after the end marker, so the caller gets a finished list or
// nothing. Socket closes the descriptor on every return path.
class Socket {
public:
    explicit Socket(int fd) : fd_(fd) {}
    ~Socket()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // A copy would close the same descriptor a second time.
    Socket(const Socket &) = delete;
    Socket &operator=(const Socket &) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

// The route's table: the attribute when there is one (tables above 255 need it), else the header's.
std::uint32_t routeTable(const rtmsg &route, const rtattr *attribute, int length)
{
    std::uint32_t table = route.rtm_table;
    for (; RTA_OK(attribute, length); attribute = RTA_NEXT(attribute, length))
        if (attribute->rta_type == RTA_TABLE && RTA_PAYLOAD(attribute) == sizeof(std::uint32_t))
            std::memcpy(&table, RTA_DATA(attribute), sizeof table);
    return table;
}

std::optional<std::uint32_t> broadcastDestination(const nlmsghdr &message)
{
    // The length is tested before the payload is read as an rtmsg, which a shorter message would
    // not hold.
    if (message.nlmsg_type != RTM_NEWROUTE || message.nlmsg_len < NLMSG_LENGTH(sizeof(rtmsg)))
        return std::nullopt;
    const auto *route = static_cast<const rtmsg *>(NLMSG_DATA(&message));
    if (route->rtm_family != AF_INET || route->rtm_type != RTN_BROADCAST ||
        route->rtm_dst_len != 32)
        return std::nullopt;
    const int length = int(RTM_PAYLOAD(&message));
    if (routeTable(*route, RTM_RTA(route), length) != RT_TABLE_LOCAL)
        return std::nullopt;
    // RTA_NEXT takes the bytes it passes off the count, so this walk needs its own; routeTable
    // used up only its by-value copy.
    int left = length;
    for (const rtattr *attribute = RTM_RTA(route); RTA_OK(attribute, left);
         attribute = RTA_NEXT(attribute, left)) {
        if (attribute->rta_type == RTA_DST && RTA_PAYLOAD(attribute) == 4) {
            std::array<unsigned char, 4> bytes;
            std::memcpy(bytes.data(), RTA_DATA(attribute), bytes.size());
            return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 |
                   std::uint32_t(bytes[2]) << 8 | bytes[3];
        }
    }
    return std::nullopt;
}

} // namespace

bool readBroadcastRoutes(std::span<const char> messages, std::uint32_t sequence,
                         std::vector<std::uint32_t> &found, bool &failed)
{
    // Each message starts at a 4-byte boundary of the buffer, which is aligned for a header.
    for (std::size_t offset = 0; offset < messages.size();) {
        const std::size_t left = messages.size() - offset;
        const auto *message = reinterpret_cast<const nlmsghdr *>(messages.data() + offset);
        // Room for a header comes first, as nlmsg_len can be read only then. A length of 0 would
        // otherwise leave the offset in place and the loop without end.
        if (left < sizeof(nlmsghdr) || message->nlmsg_len < sizeof(nlmsghdr) ||
            message->nlmsg_len > left) {
            failed = true;
            return true;
        }
        // Moved on before the checks below, so that `continue` reaches the next message. Lengths
        // are padded to 4 bytes: one of 50 advances 52, and passing the end just ends the loop.
        offset += NLMSG_ALIGN(message->nlmsg_len);
        if (message->nlmsg_seq != sequence)
            continue;
        if (message->nlmsg_type == NLMSG_DONE)
            return true;
        if (message->nlmsg_type == NLMSG_ERROR) {
            failed = true;
            return true;
        }
        if (const std::optional<std::uint32_t> destination = broadcastDestination(*message))
            found.push_back(*destination);
    }
    // No end marker yet: the dump goes on in the next datagram, and `found` keeps what it has.
    return false;
}

std::optional<std::vector<std::uint32_t>> kernelBroadcastRoutes(Deadline deadline)
{
    const Socket socket(
        ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_ROUTE));
    if (socket.fd() < 0)
        return std::nullopt;
    // Where the kernel can, it sends the local table's broadcast routes alone; where it cannot,
    // it sends every route, and they are sorted out here.
    const int strict = 1;
    ::setsockopt(socket.fd(), SOL_NETLINK, NETLINK_GET_STRICT_CHK, &strict, sizeof strict);

    constexpr std::uint32_t Sequence = 1;
    struct {
        nlmsghdr header;
        rtmsg route;
    } request{};
    request.header.nlmsg_len = NLMSG_LENGTH(sizeof(rtmsg));
    request.header.nlmsg_type = RTM_GETROUTE;
    request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    request.header.nlmsg_seq = Sequence;
    request.route.rtm_family = AF_INET;
    request.route.rtm_table = RT_TABLE_LOCAL;
    request.route.rtm_type = RTN_BROADCAST;
    // A port id of 0, left by the zeroing, addresses the kernel.
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    if (::sendto(socket.fd(), &request, request.header.nlmsg_len, 0,
                 reinterpret_cast<const sockaddr *>(&kernel), sizeof kernel) < 0)
        return std::nullopt;

    std::vector<std::uint32_t> found;
    // The kernel fills a read up to the buffer's size, which its own default keeps at 32 KiB.
    alignas(nlmsghdr) std::array<char, 32768> buffer;
    for (;;) {
        sockaddr_nl from{};
        socklen_t fromLength = sizeof from;
        // MSG_TRUNC makes the result the datagram's full length even when the buffer held less;
        // the size check below depends on it.
        const ssize_t got = ::recvfrom(socket.fd(), buffer.data(), buffer.size(), MSG_TRUNC,
                                       reinterpret_cast<sockaddr *>(&from), &fromLength);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN || deadline.passed())
                return std::nullopt;
            // The result of poll is not looked at: whether data came, time ran out or a signal
            // struck, the loop reads again, and another EAGAIN checks the deadline again.
            pollfd waiting{socket.fd(), POLLIN, 0};
            ::poll(&waiting, 1, int(deadline.left().count()));
            continue;
        }
        if (std::size_t(got) > buffer.size())
            return std::nullopt; // cut short: what was lost may have been a broadcast route
        if (from.nl_pid != 0)
            continue; // only the kernel's word counts
        bool failed = false;
        const bool ended =
            readBroadcastRoutes({buffer.data(), std::size_t(got)}, Sequence, found, failed);
        if (failed)
            return std::nullopt;
        if (ended)
            break;
    }
    // std::unique drops only neighbouring duplicates, so the sort has to come first.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}
