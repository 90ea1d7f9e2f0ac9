#pragma once

#include "Ipv4.h"

#include <QByteArrayView>
#include <cstdint>
#include <memory>

// Recognises an endless exchange with an echo service: answered, such a service sends our answer
// straight back, we would answer that too, and so on for ever. A loop shows as the same bytes
// coming again and again from one address and port, each copy soon after our answer to the last.
// So the same datagram from the same sender is answered at most MaxRepeats times while each copy
// comes within RepeatWindowMs of the one before; later copies are taken for a loop until that
// datagram has not come for RepeatWindowMs. A user who presses Send twice, or a hundred peers who
// answer one question with the same word, are each answered as usual.
//
// Memory is fixed: one slot per (sender, bytes) in a table of Slots, addressed by a hash with a
// random key, so that nobody can choose datagrams that share a slot. A slot taken over by other
// traffic forgets its count; a loop then merely lasts a few exchanges longer.
class EchoLoopGuard {
public:
    static constexpr unsigned MaxRepeats = 3;
    static constexpr std::uint32_t RepeatWindowMs = 1000;
    static constexpr std::size_t Slots = 1 << 14;

    EchoLoopGuard();

    // Whether the datagram may be answered; `nowMs` is any millisecond clock that does not go
    // back (it may wrap).
    bool admits(Ipv4Endpoint sender, QByteArrayView datagram, std::uint32_t nowMs);

private:
    struct Slot {
        std::uint64_t key = 0; // 0: empty
        std::uint32_t lastMs = 0;
        std::uint32_t answered = 0;
    };

    std::unique_ptr<Slot[]> slots_;
    std::uint64_t seed_;
};
