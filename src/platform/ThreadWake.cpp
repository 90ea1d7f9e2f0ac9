// SPDX-License-Identifier: GPL-3.0-or-later
#include "ThreadWake.h"

#include <cstdint>
#include <sys/eventfd.h>
#include <unistd.h>

ThreadWake::ThreadWake() : fd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

ThreadWake::~ThreadWake()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void ThreadWake::wake() const
{
    // An eventfd write must be exactly eight bytes, which the counter then adds to itself.
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(fd_, &one, sizeof one);
}

void ThreadWake::take() const
{
    std::uint64_t wakes;
    // Reading returns the whole sum and resets it to zero, so three wakes before this read end one
    // wait.
    [[maybe_unused]] const ssize_t got = ::read(fd_, &wakes, sizeof wakes);
}
