// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <deque>
#include <functional>

// The title of every notice and error box: the program file's name up to its first full stop,
// with every character after the first in lower case.
QString applicationTitle(const QString &programFileName);

// An error message as the error box shows it: with a full stop appended unless it ends in one
// (or in a character that sorts below it, or in a Chinese or Japanese sentence's end).
QString errorBoxText(const QString &message);

// The program's notices and error boxes: shown one at a time, in order, each modal but none
// blocking its caller, so that reception and timers run on while the user reads.
class Notices : public QObject {
    Q_OBJECT
public:
    // Notices that peers cause wait at most this many at once; more are dropped.
    static constexpr int MaxWaitingFromPeers = 100;

    explicit Notices(QObject *parent = nullptr);
    ~Notices() override;

    void postNotice(const QString &text, std::function<void()> afterClose = {});
    // Returns false when the notice was dropped because too many wait.
    bool postPeerNotice(const QString &text);
    // Also written to standard error, where a terminal or the session's journal keeps it.
    // `remedy`, if any, follows the message as a paragraph of its own.
    void postError(const QString &message, const QString &remedy = {});

    // The notice shown now, if any, takes the keyboard from the window it blocks, which was
    // just shown: only the notice can use Return and Escape.
    void takeFocus();

    int waitingCount() const { return int(waiting_.size()); }
    QMessageBox *shown() const { return shown_; }

signals:
    void noticeShown(QMessageBox *box);

private:
    struct Pending {
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        std::function<void()> afterClose;
        bool fromPeer = false;
    };
    void enqueue(Pending pending);
    void showNext();

    std::deque<Pending> waiting_;
    int waitingFromPeers_ = 0;
    QPointer<QMessageBox> shown_;
};
