// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <type_traits>

// Where a background call hands its result over: a child of the receiver, on the receiver's
// thread. When the receiver goes, so does this, and results that come later are dropped.
class BackgroundMailbox : public QObject {
public:
    struct Slot {
        std::mutex mutex;
        BackgroundMailbox *mailbox = nullptr; // cleared when the mailbox goes
    };

    explicit BackgroundMailbox(QObject *receiver)
        : QObject(receiver), slot_(std::make_shared<Slot>())
    {
        slot_->mailbox = this;
    }
    ~BackgroundMailbox() override
    {
        const std::lock_guard lock(slot_->mutex);
        slot_->mailbox = nullptr;
    }

    const std::shared_ptr<Slot> &slot() const { return slot_; }

    // From any thread: runs `deliver` on the receiver's thread, unless the receiver is gone by
    // then. The mailbox is used once.
    static void post(const std::shared_ptr<Slot> &slot, std::function<void()> deliver)
    {
        const std::lock_guard lock(slot->mutex);
        if (BackgroundMailbox *mailbox = slot->mailbox)
            QMetaObject::invokeMethod(
                mailbox,
                [mailbox, deliver = std::move(deliver)] {
                    mailbox->deleteLater();
                    deliver();
                },
                Qt::QueuedConnection);
    }

private:
    std::shared_ptr<Slot> slot_;
};

// Runs `work` on a thread of its own that nobody ever waits for, not even the end of the program,
// then `done` with its result on the thread of `receiver`, unless `receiver` is gone by then. For
// calls into libraries that may not return for a long time. Work that raises gives a
// value-initialised result. Returns false when no thread could be had; then neither runs.
template <typename Work, typename Done>
bool runInBackground(QObject *receiver, Work work, Done done)
{
    using Result = std::invoke_result_t<Work &>;
    auto *mailbox = new BackgroundMailbox(receiver);
    try {
        std::thread([slot = mailbox->slot(), work = std::move(work),
                     done = std::move(done)]() mutable {
            Result result{};
            try {
                result = work();
            } catch (...) {
            }
            BackgroundMailbox::post(slot,
                                    [done = std::move(done), result = std::move(result)]() mutable {
                                        done(std::move(result));
                                    });
        }).detach();
    } catch (const std::system_error &) {
        delete mailbox;
        return false;
    }
    return true;
}
