// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReceiveSteering.h"

#include <algorithm>

namespace {
// A multiplicative hash: addresses of one subnet, which differ in their last bits, spread over
// the sockets as evenly as addresses that differ anywhere else.
constexpr std::uint32_t Multiplier = 0x9e3779b1u;
constexpr std::uint32_t Shift = 16;
} // namespace

unsigned receiverOf(std::uint32_t sourceAddress, unsigned receivers)
{
    return unsigned(((sourceAddress * Multiplier) >> Shift) % std::max(receivers, 1u));
}

std::vector<sock_filter> steeringProgram(unsigned receivers)
{
    // The program sees the datagram from its UDP payload on; SKF_NET_OFF reaches back to the IP
    // header, whose source address is at byte 12, loaded in host order as receiverOf takes it.
    return {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, std::uint32_t(SKF_NET_OFF + 12)),
        BPF_STMT(BPF_ALU | BPF_MUL | BPF_K, Multiplier),
        BPF_STMT(BPF_ALU | BPF_RSH | BPF_K, Shift),
        BPF_STMT(BPF_ALU | BPF_MOD | BPF_K, std::max(receivers, 1u)),
        BPF_STMT(BPF_RET | BPF_A, 0),
    };
}
