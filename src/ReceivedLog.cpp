#include "ReceivedLog.h"

#include "Message.h"

void ReceivedLog::append(LogEntry entry)
{
    const int row = int(entries_.size());
    beginInsertRows({}, row, row);
    entries_.push_back(std::move(entry));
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
    return logCaption(dottedAddress(e.sender),
                      dateTimeText(QDateTime::fromMSecsSinceEpoch(e.arrivalMsecs)));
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
