// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/net/Ipv4.h"

#include <QAbstractListModel>
#include <QByteArray>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

// One received message: who sent it, when it arrived, and the datagram as it came.
struct LogEntry {
    QByteArray datagram;
    std::uint32_t sender = 0;
    qint64 arrivalMsecs = 0;
};

// The received-message log behind the log list. Entries are appended at its end. Each keeps its
// raw bytes and turns into text only when shown, so a million entries cost little more than their
// bytes. The log is bounded as a whole, so that no flood can grow it for ever: beyond the budget
// the oldest entries lose their bytes first, and keep their sender and arrival; beyond maxEntries
// the oldest entries themselves go, from the front, and removedCount says how many went.
class ReceivedLog : public QAbstractListModel {
    Q_OBJECT
public:
    // Each datagram kept costs its bytes and this much more for their storage (the byte array's
    // header and the allocator's own, measured): so the budget is the memory the bytes take, also
    // for short messages.
    static constexpr std::size_t BodyOverhead = 32;
    // About 32,000 of the longest messages, or 2.8 million of 64 bytes.
    static constexpr std::size_t DefaultBodyBudget = std::size_t(256) << 20;
    static std::size_t bodyCost(const QByteArray &datagram)
    {
        return datagram.isEmpty() ? 0 : std::size_t(datagram.size()) + BodyOverhead;
    }

    // The entries themselves, each about 40 bytes besides its text: 80 MiB at most.
    static constexpr std::size_t DefaultMaxEntries = std::size_t(1) << 21; // 2,097,152

    explicit ReceivedLog(QObject *parent = nullptr, std::size_t bodyBudget = DefaultBodyBudget,
                         std::size_t maxEntries = DefaultMaxEntries)
        : QAbstractListModel(parent), bodyBudget_(bodyBudget),
          maxEntries_(std::max<std::size_t>(maxEntries, 1))
    {}

    // In one insertion, so that a view takes in a whole burst at once; the oldest entries that
    // no longer fit are removed first, in one removal.
    void append(std::vector<LogEntry> entries);
    // Releases every entry; the log is empty afterwards.
    void FreeLogEntries();

    // A dropped entry's datagram is empty.
    const LogEntry &entry(int row) const { return entries_[std::size_t(row)]; }
    // Dropped entries are the oldest ones, each once kept.
    bool bodyDropped(int row) const { return std::size_t(row) < firstKept_; }
    // What the datagrams still kept cost, by bodyCost: at most the budget.
    std::size_t keptBytes() const { return keptBytes_; }
    // The entries removed from the front since the log was last emptied, to make room.
    std::uint64_t removedCount() const { return removed_; }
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
    void removeOldest(std::size_t count);

    // The date and time of the second in which entries arrived last, which they share.
    mutable qint64 shownSecond_ = -1;
    mutable QString shownDateTime_;
    // A deque: growing never moves the entries already there, and the oldest go from the front
    // in constant time.
    std::deque<LogEntry> entries_;
    std::size_t bodyBudget_;
    std::size_t maxEntries_;
    std::size_t keptBytes_ = 0;
    std::size_t firstKept_ = 0; // the entries before it have had their bytes dropped
    std::uint64_t removed_ = 0;
};
