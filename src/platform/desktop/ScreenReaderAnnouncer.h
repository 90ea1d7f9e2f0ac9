// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <QWidget>

// Tells a screen reader what just happened without taking the keyboard from where the user is
// typing: an accessible object of the notification role, which the accessibility bridge tells
// of when it is shown, as screen readers speak notifications. Never shown on the screen.
// A flood is told once a second at most: the newest text, and how many came with it.
class ScreenReaderAnnouncer : public QWidget {
    Q_OBJECT
public:
    static constexpr int LeastIntervalMs = 1000;
    // What a screen reader is asked to speak, at most; the rest is in the window.
    static constexpr int MaxCharacters = 500;

    explicit ScreenReaderAnnouncer(QWidget *parent);

    // `count`: how many things happened, of which `text` tells the newest.
    void announce(const QString &text, int count = 1);
    // What the screen reader reads now.
    QString text() const { return text_; }

signals:
    void announced(const QString &text); // for the tests

private:
    void tell();

    QString text_;
    QString pending_;
    int pendingCount_ = 0;
    QElapsedTimer sinceTold_;
    QTimer later_;
};
