// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArrivalQueue.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr std::size_t BlockBytes = std::size_t(256) << 10;
// Enough for the threads' blocks in flight; beyond them a flood's blocks go back to the system.
constexpr std::size_t SpareBlocks = 8;

struct Header {
    std::uint32_t length;
    std::uint32_t address;
    qint64 arrivalMsecs;
    std::uint16_t port;
};
constexpr std::size_t Alignment = alignof(Header);
static_assert(sizeof(Header) + Alignment - 1 <= ArrivalQueue::DatagramCost);

constexpr std::size_t entrySize(std::size_t length)
{
    return sizeof(Header) + (length + Alignment - 1) / Alignment * Alignment;
}
} // namespace

struct ArrivalQueue::Block {
    std::unique_ptr<char[]> bytes{new char[BlockBytes]};
    std::size_t used = 0;   // written by put
    std::size_t readAt = 0; // read by take
};

ArrivalQueue::ArrivalQueue(std::size_t maxBytes, std::size_t largest)
    : maxBytes_(std::max(maxBytes, largest + DatagramCost)), largestCost_(largest + DatagramCost)
{}

ArrivalQueue::~ArrivalQueue() = default;

std::unique_ptr<ArrivalQueue::Block> ArrivalQueue::freshBlock()
{
    if (spare_.empty())
        return std::make_unique<Block>();
    std::unique_ptr<Block> block = std::move(spare_.back());
    spare_.pop_back();
    block->used = block->readAt = 0;
    return block;
}

void ArrivalQueue::recycle(std::unique_ptr<Block> block)
{
    if (spare_.size() < SpareBlocks)
        spare_.push_back(std::move(block));
}

ArrivalQueue::Receivers ArrivalQueue::wakeIfRoom()
{
    if (paused_ == 0 || maxBytes_ - waitingBytes_ < largestCost_)
        return 0;
    return std::exchange(paused_, 0);
}

bool ArrivalQueue::mayRead(unsigned receiver)
{
    const std::lock_guard lock(mutex_);
    if (maxBytes_ - waitingBytes_ >= largestCost_)
        return true;
    paused_ |= Receivers(1) << receiver;
    return false;
}

ArrivalQueue::Put ArrivalQueue::put(unsigned receiver, std::span<const Incoming> datagrams,
                                    qint64 arrivalMsecs)
{
    const std::lock_guard lock(mutex_);
    const bool wasEmpty = waitingCount_ == 0 && !datagrams.empty();
    std::size_t queued = 0;
    for (const Incoming &datagram : datagrams) {
        const std::size_t cost = datagram.length + DatagramCost;
        if (maxBytes_ - waitingBytes_ < cost) {
            paused_ |= Receivers(1) << receiver;
            break;
        }
        const std::size_t size = entrySize(datagram.length);
        if (blocks_.empty() || BlockBytes - blocks_.back()->used < size)
            blocks_.push_back(freshBlock());
        Block &block = *blocks_.back();
        const Header header{std::uint32_t(datagram.length), datagram.peer.address, arrivalMsecs,
                            datagram.peer.port};
        char *at = block.bytes.get() + block.used;
        std::memcpy(at, &header, sizeof header);
        std::memcpy(at + sizeof header, datagram.data, datagram.length);
        block.used += size;
        waitingBytes_ += cost;
        ++queued;
    }
    waitingCount_ += queued;
    return {queued, wasEmpty && queued > 0, wakeIfRoom()};
}

std::vector<ReceivedDatagram> ArrivalQueue::take(std::size_t most, Receivers &wake)
{
    std::vector<ReceivedDatagram> taken;
    std::size_t counted = 0;    // of `taken`, those already subtracted from what waits
    std::size_t takenBytes = 0; // of the others
    // What was taken stops counting under the same lock under which the queue is seen empty, so
    // that a thread's next put sees it empty too, and tells.
    const auto count = [&] {
        waitingBytes_ -= takenBytes;
        waitingCount_ -= taken.size() - counted;
        counted = taken.size();
        takenBytes = 0;
    };
    {
        const std::lock_guard lock(mutex_);
        taken.reserve(std::min(most, waitingCount_));
    }
    while (taken.size() < most) {
        if (!reading_ || reading_->readAt == reading_->used) {
            // Taken out of the queue, a block is the main thread's alone: no thread writes to it
            // any more, and its datagrams become QByteArrays without the lock.
            const std::lock_guard lock(mutex_);
            count();
            if (reading_)
                recycle(std::move(reading_));
            if (blocks_.empty())
                break;
            reading_ = std::move(blocks_.front());
            blocks_.pop_front();
        }
        const char *at = reading_->bytes.get() + reading_->readAt;
        Header header;
        std::memcpy(&header, at, sizeof header);
        taken.push_back({QByteArray(at + sizeof header, qsizetype(header.length)),
                         {header.address, header.port},
                         header.arrivalMsecs});
        reading_->readAt += entrySize(header.length);
        takenBytes += header.length + DatagramCost;
    }
    const std::lock_guard lock(mutex_);
    count();
    wake = wakeIfRoom();
    return taken;
}
