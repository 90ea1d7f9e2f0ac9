// SPDX-License-Identifier: GPL-3.0-or-later
#include "AddressHistory.h"

#include "Ipv4.h"

bool AddressHistory::isOnline(const QString &address)
{
    const auto parsed = parseDottedAddress(address);
    return parsed && (*parsed >> 24) != 127;
}

void AddressHistory::record(QStringList &entries, const QString &address)
{
    if (address.isEmpty() || address == QLatin1String("127.0.0.1"))
        return;
    if (!entries.isEmpty() && entries.last() == address)
        return;
    entries.append(address);
    if (entries.size() > MaxEntries)
        entries.removeFirst();
}

void AddressHistory::observe(const QString &current)
{
    if (isOnline(previous_) && !isOnline(current))
        record(entries_, previous_);
    previous_ = current;
}

QStringList AddressHistory::entriesAtExit() const
{
    // Works on a copy, so that asking does not change what observe() goes on recording.
    QStringList entries = entries_;
    if (isOnline(previous_))
        record(entries, previous_);
    return entries;
}

QByteArray historyFileText(const QStringList &entries)
{
    QByteArray text;
    for (const QString &entry : entries)
        text += entry.toLatin1() + "\r\n";
    return text;
}
