// SPDX-License-Identifier: GPL-3.0-or-later
#include "RefusalLog.h"

#include "platform/Logging.h"

bool RefusalLog::enabled()
{
    return lcNet().isDebugEnabled();
}

void RefusalLog::refused(Ipv4Endpoint peer, qsizetype bytes, const char *why, std::uint32_t nowMs)
{
    // Unsigned subtraction holds across the wrap: started at 4294967000 and now 800, it gives
    // 1096, so a new second begins.
    if (std::uint32_t(nowMs - secondStartedMs_) >= 1000) { // the clock may wrap
        // No timer tells this count; it waits for the next refusal after the second ends.
        if (untold_ > 0)
            qCDebug(lcNet) << "Refused" << untold_ << "more datagrams in the second before";
        secondStartedMs_ = nowMs;
        toldThisSecond_ = 0;
        untold_ = 0;
    }
    // Never passes Burst, so equality suffices: the 21st refusal is only counted.
    if (toldThisSecond_ == Burst) {
        ++untold_;
        return;
    }
    ++toldThisSecond_;
    qCDebug(lcNet).nospace() << "Not answered: " << bytes << " bytes from "
                             << qUtf8Printable(endpointText(peer)) << ", " << why;
}
