/*
 * Decides whether a datagram may be answered, from one table slot holding its key, last arrival
 * and answer count.
 */
#include "EchoLoopGuard.h"

#include <QHashFunctions>
#include <QRandomGenerator>

EchoLoopGuard::EchoLoopGuard()
    : slots_(std::make_unique<Slot[]>(Slots)), seed_(QRandomGenerator::system()->generate64())
{}

bool EchoLoopGuard::admits(Ipv4Endpoint sender, QByteArrayView datagram, std::uint32_t nowMs)
{
    const std::uint64_t endpoint = std::uint64_t(sender.address) << 16 | sender.port;
    std::uint64_t key = qHashBits(datagram.data(), std::size_t(datagram.size()),
                                  std::size_t(seed_ ^ (endpoint * 0x9e3779b97f4a7c15u)));
    key |= 1; // never the empty slot's key
    Slot &slot = slots_[key >> 1 & (Slots - 1)];
    // Unsigned subtraction survives the clock's wrap: 5 minus 0xfffffffb is 10 ms.
    if (slot.key != key || nowMs - slot.lastMs > RepeatWindowMs) {
        slot = {key, nowMs, 1};
        return true;
    }
    // Refused copies renew the time too, so a running loop stays shut out.
    slot.lastMs = nowMs;
    if (slot.answered >= MaxRepeats)
        return false;
    ++slot.answered;
    return true;
}
