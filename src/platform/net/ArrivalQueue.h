// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Ipv4.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

struct ReceivedDatagram {
    QByteArray bytes;
    Ipv4Endpoint peer;
    qint64 arrivalMsecs = 0; // since the epoch, read when the datagram was taken off the socket
};

// What the listener's receiving threads have read and the main thread has not yet taken. Each
// datagram is copied, with its sender and arrival, into the end of a block of a quarter MiB,
// and blocks the main thread has read are used again: a datagram costs its receiving thread no
// allocation, and a thread hands over everything one system call read under one lock.
//
// Bounded: each datagram counts as its bytes and DatagramCost more, and what waits never counts
// more than `maxBytes`. A thread reads only while there is room for a datagram of the largest
// size, and puts what it read before it answers any of it, so that it answers only what is kept
// and what it answered is queued before anything read after the answer; where there is no room
// it is marked paused, and the call that makes room again says to wake it.
class ArrivalQueue {
public:
    // Its header in the block and the alignment after its bytes.
    static constexpr std::size_t DatagramCost = 32;

    struct Incoming {
        const char *data;
        std::size_t length; // at most `largest`
        Ipv4Endpoint peer;
    };
    // The receiving threads to wake, one bit each (thread 0 in bit 0).
    using Receivers = std::uint32_t;

    // `largest`: the longest datagram a thread may put.
    ArrivalQueue(std::size_t maxBytes, std::size_t largest);
    ~ArrivalQueue();
    ArrivalQueue(const ArrivalQueue &) = delete;
    ArrivalQueue &operator=(const ArrivalQueue &) = delete;

    // A receiving thread (0 to 31): whether it may read, there being room for a datagram of the
    // largest size. If not, it is marked paused, and is to read nothing until woken.
    bool mayRead(unsigned receiver);
    struct Put {
        std::size_t queued; // the first so many of the datagrams; fewer than all: the queue is
                            // full, and the thread is marked paused
        bool wasEmpty;      // nothing waited before: the main thread is to be told
        Receivers wake;     // paused threads for which there is room again
    };
    // Queues as many of the first of `datagrams` as fit.
    Put put(unsigned receiver, std::span<const Incoming> datagrams, qint64 arrivalMsecs);

    // Main thread: the oldest `most` of what waits, in the order put. `wake` receives the paused
    // threads for which there is room again.
    std::vector<ReceivedDatagram> take(std::size_t most, Receivers &wake);

private:
    struct Block;
    std::unique_ptr<Block> freshBlock();
    void recycle(std::unique_ptr<Block> block);
    Receivers wakeIfRoom();

    const std::size_t maxBytes_;
    const std::size_t largestCost_;

    std::mutex mutex_;
    std::deque<std::unique_ptr<Block>> blocks_; // under the lock; put writes into the last
    std::vector<std::unique_ptr<Block>> spare_; // under the lock; blocks to use again
    std::size_t waitingBytes_ = 0;              // under the lock, as counted against the bound
    std::size_t waitingCount_ = 0;              // under the lock, `reading_` included
    Receivers paused_ = 0;                      // under the lock

    std::unique_ptr<Block> reading_; // main thread: the block it takes from, out of the queue
};
