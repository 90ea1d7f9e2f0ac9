// SPDX-License-Identifier: GPL-3.0-or-later
// Micro-benchmark of the answer bounds (EchoLoopGuard::admits, which counts each datagram for its
// address and port and for its address): nanoseconds per datagram for one address and port over
// and over (a loop at full speed), an office of 16,384 endpoints taking turns (16 addresses, and
// 4,096 addresses of 4 ports each), and a flood from 1,000,000 forged endpoints that keeps the
// table full.
//
//   guard_bench [--calls 20000000]

#include "platform/net/EchoLoopGuard.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace {

double nsPerCall(const std::vector<Ipv4Endpoint> &endpoints, std::size_t calls, unsigned &admitted)
{
    EchoLoopGuard guard(EchoLoopGuard::DefaultBuckets, 12345);
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < calls; ++i) {
        // A millisecond passes every thousand datagrams: a million a second.
        admitted += guard.admits(endpoints[i % endpoints.size()], std::uint32_t(i / 1000)) ? 1 : 0;
    }
    const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / double(calls);
}

} // namespace

int main(int argc, char **argv)
{
    std::size_t calls = 20000000;
    if (argc == 3 && std::strcmp(argv[1], "--calls") == 0)
        calls = std::strtoul(argv[2], nullptr, 10);
    std::mt19937 random(1);
    // `addresses` 0: each endpoint a random address and port.
    const auto endpoints = [&random](std::size_t n, std::uint32_t addresses) {
        std::vector<Ipv4Endpoint> out;
        for (std::size_t i = 0; i < n; ++i) {
            out.push_back(addresses == 0
                              ? Ipv4Endpoint{std::uint32_t(random()), std::uint16_t(random())}
                              : Ipv4Endpoint{0x0acf0964 + std::uint32_t(i % addresses),
                                             std::uint16_t(10000 + i / addresses)});
        }
        return out;
    };
    const struct {
        const char *name;
        std::vector<Ipv4Endpoint> endpoints;
    } cases[] = {{"one endpoint", endpoints(1, 1)},
                 {"16,384 endpoints, 16 addresses", endpoints(16384, 16)},
                 {"16,384 endpoints, 4,096 addr.", endpoints(16384, 4096)},
                 {"1,000,000 random endpoints", endpoints(1000000, 0)}};
    for (const auto &c : cases) {
        unsigned admitted = 0;
        const double ns = nsPerCall(c.endpoints, calls, admitted);
        std::printf("%-32s %6.1f ns per datagram (%u of %zu answered)\n", c.name, ns, admitted,
                    calls);
    }
    return 0;
}
