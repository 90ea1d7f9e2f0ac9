#include "IpWatch.h"

#include "AtomicFileWrite.h"
#include "InterfaceAddresses.h"
#include "platform/Logging.h"

#include <QDebug>
#include <utility>

IpWatch::IpWatch(AddressSource source, QString historyPath, QObject *parent)
    : QObject(parent), source_(std::move(source)), historyPath_(std::move(historyPath)),
      broadcasts_(interfaceAddresses().broadcast)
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
    if (!refreshTimer_.isActive()) // the first refresh keeps its time
        refresh();
}

IpWatch::~IpWatch()
{
    if (const QString error =
            writeFileReplacing(historyPath_, historyFileText(history_.entriesAtExit()));
        !error.isEmpty())
        qCWarning(lcNet).noquote() << error;
}

void IpWatch::refresh()
{
    const QString address = source_();
    history_.observe(address);
    if (address != current_) {
        current_ = address;
        emit currentIPChanged(current_);
    }
    if (std::vector<std::uint32_t> broadcasts = interfaceAddresses().broadcast;
        broadcasts != broadcasts_) {
        broadcasts_ = std::move(broadcasts);
        emit broadcastAddressesChanged(broadcasts_);
    }
}
