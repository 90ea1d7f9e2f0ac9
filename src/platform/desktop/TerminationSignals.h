// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <memory>

// SIGTERM (the session ending) and SIGINT (Ctrl+C in a terminal) as a Qt signal on the main
// thread, so that they end the program the way closing its window does.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    // Call before any thread starts: every thread inherits the blocked signals, and they then
    // arrive only through the descriptor returned, -1 if there is none.
    static int block();

    explicit TerminationSignals(int descriptor, QObject *parent = nullptr);
    ~TerminationSignals() override;

signals:
    void received();

private:
    void readSignal();

    int descriptor_;
    std::unique_ptr<QSocketNotifier> notifier_;
};
