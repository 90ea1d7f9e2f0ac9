#pragma once

#include "platform/Ipv4.h"

#include <QAbstractListModel>
#include <QByteArray>
#include <deque>
#include <vector>

// One received message: who sent it, when it arrived, and the datagram as it came.
struct LogEntry {
    QByteArray datagram;
    std::uint32_t sender = 0;
    qint64 arrivalMsecs = 0;
};

// The received-message log behind the log list. Entries are only appended. Each keeps its raw
// bytes and turns into text only when shown, so a million entries cost little more than their
// bytes.
class ReceivedLog : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // In one insertion, so that a view takes in a whole burst at once.
    void append(std::vector<LogEntry> entries);
    // Releases every entry; the log is empty afterwards.
    void FreeLogEntries();

    const LogEntry &entry(int row) const { return entries_[std::size_t(row)]; }
    QString caption(int row) const;

    QModelIndex index(int row, int column = 0, const QModelIndex &parent = {}) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    // Typing in the list finds the next entry whose caption starts with what was typed. A caption
    // starts with its sender's address, which decides for most entries without their date and
    // time, so a search through a million entries does not hold the window for seconds.
    QModelIndexList match(const QModelIndex &start, int role, const QVariant &value, int hits = 1,
                          Qt::MatchFlags flags = Qt::MatchFlags(Qt::MatchStartsWith |
                                                                Qt::MatchWrap)) const override;

private:
    QString arrivalText(qint64 msecs) const;

    // The date and time of the second in which entries arrived last, which they share.
    mutable qint64 shownSecond_ = -1;
    mutable QString shownDateTime_;
    std::deque<LogEntry> entries_; // a deque: growing never moves the entries already there
};
