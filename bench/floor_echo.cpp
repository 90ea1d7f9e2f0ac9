// SPDX-License-Identifier: GPL-3.0-or-later
// The floor: the least an echo receiver can do. Reads a datagram, sends it back to where it came
// from, and nothing else.
//
//   floor_echo [--from-address-asked] [port]     (default 7; bound on 0.0.0.0)
//
// --from-address-asked: the least an echo receiver can do that a sender accepts on a machine of
// several addresses: it learns each datagram's destination (IP_PKTINFO) and answers from it.
// That takes recvmsg and sendmsg where the plain floor makes the cheaper recvfrom and sendto.

#include "NamespaceGuard.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
char buffer[65536];

[[noreturn]] void plainEcho(int fd)
{
    for (;;) {
        sockaddr_in from{};
        socklen_t length = sizeof from;
        const ssize_t got =
            ::recvfrom(fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr *>(&from), &length);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            std::exit(1);
        }
        ::sendto(fd, buffer, static_cast<std::size_t>(got), 0,
                 reinterpret_cast<const sockaddr *>(&from), length);
    }
}

[[noreturn]] void echoFromAddressAsked(int fd)
{
    const int on = 1;
    if (::setsockopt(fd, IPPROTO_IP, IP_PKTINFO, &on, sizeof on) != 0)
        std::exit(1);
    union Control {
        cmsghdr header; // for its alignment
        char space[CMSG_SPACE(sizeof(in_pktinfo))];
    };
    for (;;) {
        sockaddr_in from{};
        iovec part{buffer, sizeof buffer};
        Control control;
        msghdr header{};
        header.msg_name = &from;
        header.msg_namelen = sizeof from;
        header.msg_iov = &part;
        header.msg_iovlen = 1;
        header.msg_control = control.space;
        header.msg_controllen = sizeof control.space;
        const ssize_t got = ::recvmsg(fd, &header, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            std::exit(1);
        }
        part.iov_len = static_cast<std::size_t>(got);
        cmsghdr *info = CMSG_FIRSTHDR(&header);
        if (info && info->cmsg_level == IPPROTO_IP && info->cmsg_type == IP_PKTINFO) {
            in_pktinfo arrival;
            std::memcpy(&arrival, CMSG_DATA(info), sizeof arrival);
            in_pktinfo source{};
            source.ipi_spec_dst = arrival.ipi_addr;
            std::memcpy(CMSG_DATA(info), &source, sizeof source);
            header.msg_controllen = CMSG_SPACE(sizeof source);
            // A broadcast is answered from the address the kernel picks: it is no source.
            if (arrival.ipi_spec_dst.s_addr != arrival.ipi_addr.s_addr)
                header.msg_controllen = 0;
        } else {
            header.msg_controllen = 0;
        }
        if (header.msg_controllen == 0)
            header.msg_control = nullptr;
        ::sendmsg(fd, &header, 0);
    }
}
} // namespace

int main(int argc, char **argv)
{
    exitUnlessInTestNamespace("floor_echo");
    const bool fromAddressAsked = argc > 1 && std::strcmp(argv[1], "--from-address-asked") == 0;
    const int portArgument = fromAddressAsked ? 2 : 1;
    const int port = argc > portArgument ? std::atoi(argv[portArgument]) : 7;
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(static_cast<std::uint16_t>(port));
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&local), sizeof local) != 0) {
        std::fprintf(stderr, "floor_echo: %s\n", std::strerror(errno));
        return 1;
    }
    if (fromAddressAsked)
        echoFromAddressAsked(fd);
    plainEcho(fd);
}
