// SPDX-License-Identifier: GPL-3.0-or-later
// The floor: the least an echo receiver can do. Reads a datagram, sends it back to where it came
// from, and nothing else.
//
//   floor_echo [port]     (default 7; bound on 0.0.0.0)

#include "NamespaceGuard.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    exitUnlessInTestNamespace("floor_echo");
    const int port = argc > 1 ? std::atoi(argv[1]) : 7;
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(static_cast<std::uint16_t>(port));
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&local), sizeof local) != 0) {
        std::fprintf(stderr, "floor_echo: %s\n", std::strerror(errno));
        return 1;
    }
    static char buffer[65536];
    for (;;) {
        sockaddr_in from{};
        socklen_t length = sizeof from;
        const ssize_t got =
            ::recvfrom(fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr *>(&from), &length);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return 1;
        }
        ::sendto(fd, buffer, static_cast<std::size_t>(got), 0,
                 reinterpret_cast<const sockaddr *>(&from), length);
    }
}
