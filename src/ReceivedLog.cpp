#include "ReceivedLog.h"

#include "Message.h"

#include <algorithm>
#include <iterator>

void ReceivedLog::append(std::vector<LogEntry> entries)
{
    if (entries.empty())
        return;
    const int first = int(entries_.size());
    beginInsertRows({}, first, first + int(entries.size()) - 1);
    std::move(entries.begin(), entries.end(), std::back_inserter(entries_));
    endInsertRows();
}

void ReceivedLog::FreeLogEntries()
{
    beginResetModel();
    std::deque<LogEntry>().swap(entries_);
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
