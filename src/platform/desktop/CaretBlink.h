// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>

// The text caret stops blinking once nobody has typed or clicked for a while, and stands still
// until the next key, click or change of focus, as it does in GTK's programs: a caret that
// blinks for hours keeps waking the program and the desktop twice a second to draw it.
class CaretBlink : public QObject {
    Q_OBJECT
public:
    explicit CaretBlink(std::chrono::milliseconds timeout, QObject *parent = nullptr);
    ~CaretBlink() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void stop();

    const int flashTime_; // the desktop's, restored by the next input
    QTimer idle_;
};
