// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Ipv4.h"

#include <cstdint>

// The listener's diagnostics of datagrams it does not answer, on its own thread. Nothing is
// done unless quillbeacon.net's debug lines are on, and then at most Burst lines a second, the
// rest counted: a flood must not make the listener wait on its standard error.
class RefusalLog {
public:
    static constexpr int Burst = 20;

    // Whether refusals are to be told at all; cheap, for the listener to ask once a batch.
    static bool enabled();
    // `why` is a literal: what the datagram from `peer` got instead of an answer.
    void refused(Ipv4Endpoint peer, qsizetype bytes, const char *why, std::uint32_t nowMs);

private:
    std::uint32_t secondStartedMs_ = 0;
    int toldThisSecond_ = 0;
    long untold_ = 0;
};
