// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A descriptor that a thread's poll() watches beside its other work, so that another thread can
// end that wait: to stop it, or to have it look again. Wakes that come before the waiting thread
// takes them count as one.
class ThreadWake {
public:
    ThreadWake(); // isValid() is false when the system gave no descriptor (errno says why)
    ~ThreadWake();
    ThreadWake(const ThreadWake &) = delete;
    ThreadWake &operator=(const ThreadWake &) = delete;

    bool isValid() const { return fd_ >= 0; }
    int descriptor() const { return fd_; }
    // From any thread.
    void wake() const;
    // On the waiting thread, once poll() reported the descriptor readable.
    void take() const;

private:
    const int fd_;
};
