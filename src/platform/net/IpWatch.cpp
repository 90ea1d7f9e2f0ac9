// SPDX-License-Identifier: GPL-3.0-or-later
#include "IpWatch.h"

#include "AtomicFileWrite.h"
#include "Ipv4.h"
#include "platform/Logging.h"

#include <QDebug>
#include <algorithm>
#include <utility>

// Keeps the machine's current address and its interfaces' addresses in memory, and signals when
// the current one or the broadcast list changes. A timer or a kernel notification leads to
// refresh, which asks the source, feeds the history and replaces the interface snapshot that the
// queries read. The history is written out on destruction.
IpWatch::IpWatch(AddressSource source, QString historyPath, QObject *parent)
    : QObject(parent), source_(std::move(source)), historyPath_(std::move(historyPath)),
      interfaces_(interfaceAddresses())
{
    connect(&refreshTimer_, &QTimer::timeout, this, &IpWatch::refresh);
    // Told of every change, the watcher need not look twice a second, and an idle program sleeps.
    if (changes_.isWatching()) {
        connect(&changes_, &InterfaceChanges::changed, this, &IpWatch::changeReported);
        refreshTimer_.setSingleShot(true);
    }
    refreshTimer_.start(RefreshIntervalMs);
}

void IpWatch::changeReported()
{
    // While the single shot is pending, a report is dropped, since that refresh will read the new
    // state anyway.
    if (!refreshTimer_.isActive()) // the first refresh keeps its time
        refresh();
}

IpWatch::~IpWatch()
{
    if (const SystemError error =
            writeFileReplacing(historyPath_, historyFileText(history_.entriesAtExit())))
        qCWarning(lcNet).noquote() << error.text();
}

void IpWatch::refresh()
{
    const QString address = source_();
    history_.observe(address);
    if (address != current_) {
        current_ = address;
        currentAddress_ = parseDottedAddress(address).value_or(0);
        emit currentIPChanged(current_);
    }
    InterfaceAddresses interfaces = interfaceAddresses();
    // Compared before the move empties `interfaces`. Both lists are sorted, so a mere change of
    // order does not count.
    const bool broadcastsChanged = interfaces.broadcast != interfaces_.broadcast;
    interfaces_ = std::move(interfaces);
    // Emitted after the snapshot is replaced, so that a receiver calling broadcastAddresses() gets
    // the new list.
    if (broadcastsChanged)
        emit broadcastAddressesChanged(interfaces_.broadcast);
}

bool IpWatch::isOwnAddress(std::uint32_t address) const
{
    return std::find(interfaces_.own.begin(), interfaces_.own.end(), address) !=
           interfaces_.own.end();
}
