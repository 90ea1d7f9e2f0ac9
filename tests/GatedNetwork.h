// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/lan/NetworkProvider.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

// A network whose every answer waits until the test opens the gate (20 s at most), as a
// provider stuck in its library does: it ignores the deadline. Counts the calls begun and ended.
class GatedNetwork : public NetworkProvider {
public:
    explicit GatedNetwork(QStringList names) : names_(std::move(names)) {}

    QStringList domains(Deadline) override { return answer(); }
    NetworkComputers computers(const QString &, Deadline) override
    {
        return computersNamed(answer());
    }

    void open()
    {
        const std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    int calls() const
    {
        const std::lock_guard lock(mutex_);
        return calls_;
    }
    int returned() const
    {
        const std::lock_guard lock(mutex_);
        return returned_;
    }

private:
    QStringList answer()
    {
        std::unique_lock lock(mutex_);
        ++calls_;
        changed_.wait_for(lock, std::chrono::seconds(20), [this] { return open_; });
        ++returned_;
        return names_;
    }

    const QStringList names_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    int calls_ = 0;
    int returned_ = 0;
};
