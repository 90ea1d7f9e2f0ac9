// SPDX-License-Identifier: GPL-3.0-or-later
#include "TerminationSignals.h"

#include <pthread.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {
// Turns SIGTERM and SIGINT into a Qt signal: block() masks both and opens a signalfd, and the
// object built on that descriptor watches it, reads it and closes it.
sigset_t terminationSet()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}
} // namespace

int TerminationSignals::block()
{
    const sigset_t set = terminationSet();
    if (pthread_sigmask(SIG_BLOCK, &set, nullptr) != 0)
        return -1;
    return signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
}

TerminationSignals::TerminationSignals(int descriptor, QObject *parent)
    : QObject(parent), descriptor_(descriptor)
{
    // With -1 there is nothing to watch: no notifier is made, and the destructor closes nothing.
    if (descriptor_ < 0)
        return;
    notifier_ = std::make_unique<QSocketNotifier>(descriptor_, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &TerminationSignals::readSignal);
}

TerminationSignals::~TerminationSignals()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

void TerminationSignals::readSignal()
{
    signalfd_siginfo info;
    // Reads until no record is left; on a descriptor without SFD_NONBLOCK, the last read would
    // hold up the event loop.
    while (::read(descriptor_, &info, sizeof info) == sizeof info)
        emit received();
}
