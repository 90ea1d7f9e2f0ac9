// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Ipv4.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// Bounds what a datagram with a forged source can make us send. Anyone can send one "from" a
// service that answers whatever it gets (an echo, a counter, a clock); answered, its reply comes
// back and would be answered too, for ever. Each answer causes the next, so refusing one link
// ends the chain, whatever bytes go back and forth.
//
// So each address and port gets at most MaxAnswers answers in a burst: a run of its datagrams
// each within QuietMs of the one before, counted whether answered or not. The rest of the burst
// is refused; once the endpoint has sent nothing for QuietMs, a new burst starts. One datagram
// therefore causes at most MaxAnswers answers to each port that the service at its source
// answers from, however fast or slow it answers, as long as each port hears from us again
// within QuietMs (a service that answers 1 s later from two ports in turn included). A person
// pressing Send a few times, replies, or a hundred peers answering one broadcast stay below.
//
// A service that answers from many ports in turn, or from a new one each time, would get
// MaxAnswers at each; so each address, whatever its ports, also gets at most MaxAddressAnswers
// in a burst of its own: a run of datagrams from any of its ports, each within QuietMs of the one
// before. No datagram, and no set of datagrams forged with one source address, then makes us send
// more than MaxAddressAnswers to that address while the exchange goes on. The same table counts
// what is only logged, not answered (from a port below 1024, or from this machine): a datagram
// admitted counts as an answer, and what is refused is neither answered nor logged.
//
// Memory is fixed: buckets of one cache line, each holding Ways counts (of an endpoint or of an
// address) and one count shared by those that find no way free. Buckets are chosen by a hash with
// a random key. Every shortcut errs toward refusing, never toward a fresh count: counts whose tags
// match are shared, a way is reused only when its burst is over, a count that finds its bucket
// full shares the overflow count, and one that later gets a way starts from the overflow's count.
class EchoLoopGuard {
public:
    static constexpr unsigned MaxAnswers = 8;
    static constexpr unsigned MaxAddressAnswers = 32;
    static constexpr std::uint32_t QuietMs = 2500;
    static constexpr std::size_t Ways = 7;
    static constexpr std::size_t DefaultBuckets = std::size_t(1) << 15; // 2 MiB, 229,376 ways

    // `buckets` is rounded up to a power of two; `seed` keys the hash (0: a random key).
    explicit EchoLoopGuard(std::size_t buckets = DefaultBuckets, std::uint64_t seed = 0);

    // Whether a datagram from `sender` may be answered (or logged); `nowMs` is any millisecond
    // clock that does not go back (it may wrap).
    bool admits(Ipv4Endpoint sender, std::uint32_t nowMs);

private:
    struct Count {
        std::uint32_t lastMs; // the burst's latest datagram
        std::uint32_t tagged; // tag << 8 | answers; tag 0: an empty way
    };
    struct alignas(64) Bucket {
        Count ways[Ways];
        Count overflow; // its tag unused
    };
    static_assert(sizeof(Bucket) == 64);
    struct Unmap {
        std::size_t bytes;
        void operator()(Bucket *b) const;
    };

    // The count of `key` (an endpoint's, or an address's), its burst's answers so far in
    // `answers`, and its burst extended to `nowMs`.
    Count &countOf(std::uint64_t key, std::uint32_t nowMs, std::uint32_t &answers);

    std::size_t mask_;
    std::unique_ptr<Bucket, Unmap> buckets_; // zeroed by the kernel, page by page as touched
    std::uint64_t key0_, key1_;
};
