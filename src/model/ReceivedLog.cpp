// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReceivedLog.h"

#include "MessageText.h"

#include <QHash>
#include <algorithm>
#include <iterator>

void ReceivedLog::append(std::vector<LogEntry> entries)
{
    if (entries.empty())
        return;
    if (entries.size() > maxEntries_) { // only the newest of them fit at all
        const std::size_t skipped = entries.size() - maxEntries_;
        entries.erase(entries.begin(), entries.begin() + std::ptrdiff_t(skipped));
        removed_ += skipped;
    }
    if (entries_.size() + entries.size() > maxEntries_)
        removeOldest(entries_.size() + entries.size() - maxEntries_);
    const int first = int(entries_.size());
    beginInsertRows({}, first, first + int(entries.size()) - 1);
    for (const LogEntry &e : entries)
        keptBytes_ += bodyCost(e.datagram);
    std::move(entries.begin(), entries.end(), std::back_inserter(entries_));
    // Each entry is dropped at most once: over the run this costs one step per arrival. The
    // captions stay as they are, so no view needs telling.
    while (keptBytes_ > bodyBudget_) {
        QByteArray &oldest = entries_[firstKept_++].datagram;
        keptBytes_ -= bodyCost(oldest);
        oldest = QByteArray();
    }
    endInsertRows();
}

// Each entry is removed at most once, from the front of the deque: one step per arrival over the
// run, however long the log.
void ReceivedLog::removeOldest(std::size_t count)
{
    count = std::min(count, entries_.size());
    if (count == 0)
        return;
    beginRemoveRows({}, 0, int(count) - 1);
    for (std::size_t i = 0; i < count; ++i) {
        keptBytes_ -= bodyCost(entries_.front().datagram); // a dropped one's is empty
        entries_.pop_front();
    }
    firstKept_ = firstKept_ > count ? firstKept_ - count : 0;
    removed_ += count;
    endRemoveRows();
}

void ReceivedLog::FreeLogEntries()
{
    beginResetModel();
    std::deque<LogEntry>().swap(entries_);
    keptBytes_ = 0;
    firstKept_ = 0;
    removed_ = 0;
    endResetModel();
}

QString ReceivedLog::caption(int row) const
{
    const LogEntry &e = entry(row);
    return logCaption(dottedAddress(e.sender), arrivalText(e.arrivalMsecs));
}

// Every entry that arrived within one second shows the same date and time, and the local time is
// worked out once for them. Only a moment on the whole second can be midnight exactly, which
// shows the date alone.
QString ReceivedLog::arrivalText(qint64 msecs) const
{
    if (msecs <= 0 || msecs % 1000 == 0)
        return dateTimeText(QDateTime::fromMSecsSinceEpoch(msecs));
    if (msecs / 1000 != shownSecond_) {
        shownDateTime_ = dateTimeText(QDateTime::fromMSecsSinceEpoch(msecs));
        shownSecond_ = msecs / 1000;
    }
    return shownDateTime_;
}

QModelIndexList ReceivedLog::match(const QModelIndex &start, int role, const QVariant &value,
                                   int hits, Qt::MatchFlags flags) const
{
    if (role != Qt::DisplayRole || (flags & Qt::MatchTypeMask) != Qt::MatchStartsWith ||
        value.typeId() != QMetaType::QString || start.parent().isValid())
        return QAbstractListModel::match(start, role, value, hits, flags);
    const QString text = value.toString();
    const Qt::CaseSensitivity sensitivity =
        flags & Qt::MatchCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // "ADDRESS on " for each sender met: a log holds many entries of few senders.
    QHash<std::uint32_t, QString> senderPrefixes;
    const auto startsWith = [&](int row) {
        const std::uint32_t sender = entry(row).sender;
        auto prefix = senderPrefixes.constFind(sender);
        if (prefix == senderPrefixes.constEnd())
            prefix = senderPrefixes.insert(sender, logCaption(dottedAddress(sender), QString()));
        if (text.size() <= prefix->size())
            return prefix->startsWith(text, sensitivity);
        return text.startsWith(*prefix, sensitivity) && caption(row).startsWith(text, sensitivity);
    };
    const int rows = rowCount();
    const int first = std::clamp(start.row(), 0, rows);
    QModelIndexList found;
    for (int pass = 0; pass < (flags & Qt::MatchWrap ? 2 : 1); ++pass) {
        const int from = pass == 0 ? first : 0;
        const int to = pass == 0 ? rows : first;
        for (int row = from; row < to && (hits < 0 || found.size() < hits); ++row)
            if (startsWith(row))
                found.append(index(row));
    }
    return found;
}

QModelIndex ReceivedLog::index(int row, int column, const QModelIndex &parent) const
{
    if (row < 0 || column != 0 || parent.isValid() || std::size_t(row) >= entries_.size())
        return {};
    return createIndex(row, column);
}

int ReceivedLog::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(entries_.size());
}

QVariant ReceivedLog::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return {};
    return caption(index.row());
}
