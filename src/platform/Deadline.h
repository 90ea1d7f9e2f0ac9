// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <chrono>

// The moment by which a call must have given its answer, on the monotonic clock, which a change
// of the system's time does not move. Every call into a library that may not answer (D-Bus,
// Avahi, libsmbclient, a bus's socket) is handed one and gives up there.
class Deadline {
public:
    using Clock = std::chrono::steady_clock;

    // A moment on the clock is a deadline as it stands.
    constexpr Deadline(Clock::time_point at) : at_(at) {}
    // `wait` from now.
    static Deadline in(Clock::duration wait) { return Clock::now() + wait; }

    Clock::time_point at() const { return at_; }
    bool passed() const { return Clock::now() >= at_; }
    // What is left, rounded up to whole milliseconds so that a wait for it never ends early;
    // none once the deadline has passed.
    std::chrono::milliseconds left() const
    {
        return std::max(std::chrono::ceil<std::chrono::milliseconds>(at_ - Clock::now()),
                        std::chrono::milliseconds(0));
    }
    // The same deadline, `margin` sooner.
    Deadline earlier(Clock::duration margin) const { return at_ - margin; }

private:
    Clock::time_point at_;
};

// The whole milliseconds since `start`: how long a call took, as the diagnostics say it.
inline long long millisecondsSince(Deadline::Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Deadline::Clock::now() - start)
        .count();
}
