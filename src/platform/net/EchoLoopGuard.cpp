// SPDX-License-Identifier: GPL-3.0-or-later
#include "EchoLoopGuard.h"

#include <QRandomGenerator>
#include <algorithm>
#include <bit>
#include <new>
#include <sys/mman.h>

namespace {
constexpr std::uint32_t TagShift = 8;
constexpr std::uint32_t AnswersMask = (1u << TagShift) - 1;

void *mapZeroed(std::size_t bytes)
{
    void *memory =
        ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        throw std::bad_alloc();
    return memory;
}
} // namespace

void EchoLoopGuard::Unmap::operator()(Bucket *b) const
{
    ::munmap(b, bytes);
}

// 1000 buckets become 1024 and the mask 1023. mask_ must stay declared before buckets_, whose size
// is computed from it.
EchoLoopGuard::EchoLoopGuard(std::size_t buckets, std::uint64_t seed)
    : mask_(std::bit_ceil(std::max<std::size_t>(buckets, 1)) - 1),
      buckets_(static_cast<Bucket *>(mapZeroed((mask_ + 1) * sizeof(Bucket))),
               Unmap{(mask_ + 1) * sizeof(Bucket)})
{
    if (seed == 0)
        seed = QRandomGenerator::system()->generate64();
    // Two keys drawn from the seed, so that a test's seed gives one table and the program's
    // random one a table nobody can predict.
    key0_ = seed * 0x9e3779b97f4a7c15u;
    key1_ = (seed ^ 0xd6e8feb86659fd93u) * 0xbf58476d1ce4e5b9u | 1;
}

EchoLoopGuard::Count &EchoLoopGuard::countOf(std::uint64_t key, std::uint32_t nowMs,
                                             std::uint32_t &answers)
{
    std::uint64_t h = key ^ key0_;
    h *= 0x9e3779b97f4a7c15u;
    h ^= h >> 32;
    h *= key1_;
    h ^= h >> 29;
    h *= 0xbf58476d1ce4e5b9u;
    h ^= h >> 32;
    Bucket &bucket = buckets_.get()[h & mask_];
    const std::uint32_t tag = (std::uint32_t(h >> 40) | 1) << TagShift;
    const auto quiet = [nowMs](const Count &c) {
        return nowMs - c.lastMs > QuietMs;
    };

    Count *count = nullptr;
    Count *free = nullptr;
    for (Count &way : bucket.ways) {
        if ((way.tagged & ~AnswersMask) == tag) {
            count = &way;
            break;
        }
        if (!free && (way.tagged == 0 || quiet(way)))
            free = &way;
    }
    if (!count && free) {
        // Until now this key may have been counted in the overflow: it goes on from there.
        const std::uint32_t before =
            quiet(bucket.overflow) ? 0 : bucket.overflow.tagged & AnswersMask;
        *free = {nowMs, tag | before};
        count = free;
    } else if (!count) {
        count = &bucket.overflow;
    }
    answers = quiet(*count) ? 0 : count->tagged & AnswersMask;
    // Extended now, so that a later look-up in the same call never takes this way as free.
    *count = {nowMs, (count->tagged & ~AnswersMask) | answers};
    return *count;
}

bool EchoLoopGuard::admits(Ipv4Endpoint sender, std::uint32_t nowMs)
{
    // Endpoints fill 48 bits; an address's key has the 49th set, so that it is no endpoint's.
    std::uint32_t endpointAnswers = 0;
    std::uint32_t addressAnswers = 0;
    Count &endpoint =
        countOf(std::uint64_t(sender.address) << 16 | sender.port, nowMs, endpointAnswers);
    Count &address = countOf(std::uint64_t(1) << 48 | sender.address, nowMs, addressAnswers);
    if (&endpoint == &address) // both in one shared count: it bounds both
        endpointAnswers = addressAnswers = std::max(endpointAnswers, addressAnswers);
    const bool admitted = endpointAnswers < MaxAnswers && addressAnswers < MaxAddressAnswers;
    if (admitted) {
        endpoint.tagged = (endpoint.tagged & ~AnswersMask) | (endpointAnswers + 1);
        if (&endpoint != &address)
            address.tagged = (address.tagged & ~AnswersMask) | (addressAnswers + 1);
    }
    return admitted;
}
