// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QTimer>

// Runs `run` at most once every `intervalMs`: now, when that long has passed since `last` was
// started (or it never was), else by `later` once it has. While `later` waits, nothing more is
// done: it runs then.
template <typename Run>
void runPaced(QTimer &later, const QElapsedTimer &last, qint64 intervalMs, Run run)
{
    if (later.isActive())
        return;
    const qint64 since = last.isValid() ? last.elapsed() : intervalMs;
    if (since < intervalMs)
        later.start(int(intervalMs - since));
    else
        run();
}
