// SPDX-License-Identifier: GPL-3.0-or-later
// TForm1's handlers for what arrives: the listener's datagrams taken in chunks, logged, shown and
// told of; and the log's selection, which shows an entry and its sender.
#include "UDPDemo.h"
#include "model/Message.h"
#include "model/MessageText.h"
#include "model/PeerText.h"
#include "platform/Pacing.h"
#include "ui_UDPDemo.h"

#include <QApplication>
#include <algorithm>
#include <climits>

namespace {

// Datagrams handled in one turn of the event loop: a burst never keeps the window from its input
// for long, and the log and its list take in each chunk in one step.
constexpr std::size_t ReceiveChunk = 256;
// The least time between two takings of arrivals, about a frame: a steady stream of messages wakes
// the window sixty times a second rather than once for each, and the listener's thread, which
// signals only an empty queue, has nothing to tell it in between.
constexpr qint64 ReceiveFrameMs = 16;
} // namespace

void TForm1::receiveArrived()
{
    runPaced(receiveTimer_, sinceTaken_, ReceiveFrameMs, [this] { takeArrivals(); });
}

void TForm1::takeArrivals()
{
    sinceTaken_.start();
    // What waits stays in the listener's queue, where it counts against the listener's bound.
    const std::vector<ReceivedDatagram> chunk = IdUDPServer1.takeArrived(ReceiveChunk);
    IdUDPServer1UDPRead(chunk);
    // A full chunk may have left more behind, of which the listener will not signal again: a
    // backlog is worked off without waiting for frames.
    if (chunk.size() == ReceiveChunk)
        receiveTimer_.start(0);
}

// The datagrams of one chunk, in order of arrival; their acknowledgements have already gone out
// from the listener's thread.
void TForm1::IdUDPServer1UDPRead(std::span<const ReceivedDatagram> datagrams)
{
    if (datagrams.empty())
        return;
    // A hidden window keeps its activation on some platforms.
    const bool looking = isVisible() && isActiveWindow();
    if (looking)
        Timer1.stop();
    else if (!Timer1.isActive())
        Timer1.start(); // a running animation goes on where it is
    std::vector<LogEntry> entries;
    entries.reserve(datagrams.size());
    for (const ReceivedDatagram &datagram : datagrams)
        entries.push_back({datagram.bytes, datagram.peer.address, datagram.arrivalMsecs});
    const std::uint64_t removedBefore = log_.removedCount();
    // Should the oldest go, and the selected among them, the list selects another entry: that is
    // the arrival's doing, not the user's choice.
    selectingArrival_ = true;
    log_.append(std::move(entries));
    selectingArrival_ = false;
    if (log_.removedCount() != removedBefore)
        showRemoved(log_.removedCount() - removedBefore);
    const int firstRow = log_.rowCount() - int(datagrams.size());
    for (const ReceivedDatagram &datagram : datagrams)
        sender_.ownListenerLogged(datagram.bytes, datagram.peer);
    // Every arrival selects its own entry; within a chunk only the last selection could be seen,
    // so it is made once.
    selectNewestEntry();
    if (!looking)
        tellOfArrivals(firstRow, datagrams);
    // Whether or not the window is looked at: a screen reader's user may be typing in it.
    const ReceivedDatagram &newest = datagrams.back();
    speaker_->announce(
        arrivalAnnouncement(dottedAddress(newest.peer.address), bodyText(newest.bytes)),
        int(datagrams.size()));
    for (const ReceivedDatagram &datagram : datagrams)
        if (isImmediate(datagram.bytes))
            notices_.postPeerNotice(immediateNoticeText(
                dottedAddress(datagram.peer.address), datagram.peer.port,
                dateTimeText(QDateTime::currentDateTime()), bodyText(datagram.bytes)));
}

// Whatever a received body becomes on the screen is read here, one way.
QString TForm1::bodyText(const QByteArray &datagram)
{
    return peerText(codec_, datagram);
}

// An entry's text, or what says that the log no longer keeps it.
QString TForm1::entryText(int row)
{
    if (!log_.index(row).isValid()) // removed to make room since it was asked for
        return droppedBodyText();
    return log_.bodyDropped(row) ? droppedBodyText() : bodyText(log_.entry(row).datagram);
}

void TForm1::selectNewestEntry()
{
    const QModelIndex newest = log_.index(log_.rowCount() - 1);
    selectingArrival_ = true;
    ui_->ListBox1->setCurrentIndex(newest); // runs ListBox1Click
    selectingArrival_ = false;
    ui_->ListBox1->scrollTo(newest);
}

void TForm1::ListBox1Click()
{
    const QModelIndex selected = ui_->ListBox1->currentIndex();
    if (!selected.isValid())
        return;
    ui_->Memo2->setPlainText(viewerText(bodyLines(entryText(selected.row()))));
    if (!selectingArrival_)
        hostChosen_ = false; // the user chose this entry, and so its sender
    // An arrival leaves alone what the user chose, and nobody means to write to themselves.
    if (!hostChosen_ && !isOwnAddress(log_.entry(selected.row()).sender))
        ui_->ComboBox1->setEditText(dottedAddress(log_.entry(selected.row()).sender));
}

bool TForm1::isOwnAddress(std::uint32_t address) const
{
    // The watcher's own word, kept current as the interfaces change: an arrival reads nothing
    // from the kernel.
    return (address != 0 && IdIPWatch1.currentAddress() == address) ||
           IdIPWatch1.isOwnAddress(address);
}

// Beside the tray's animation: the desktop's notification, and the window's urgency hint for a
// taskbar or dock where there is no tray.
// The datagrams of a chunk arrived unseen, the first of them at `firstRow` of the log.
void TForm1::tellOfArrivals(int firstRow, std::span<const ReceivedDatagram> datagrams)
{
    int row = firstRow;
    for (const ReceivedDatagram &datagram : datagrams)
        notifier_.arrived(row++, datagram.peer.address, isImmediate(datagram.bytes));
    if (isVisible())
        QApplication::alert(this);
}

void TForm1::changeEvent(QEvent *event)
{
    TrayWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        notifier_.seen();
}

// The oldest entries went to make room: the line above the log says how many in all, and what
// remembers rows remembers the same entries.
void TForm1::showRemoved(std::uint64_t justRemoved)
{
    notifier_.rowsRemoved(int(std::min<std::uint64_t>(justRemoved, INT_MAX)));
    ui_->RemovedLine->setText(removedEntriesText(log_.removedCount()));
    ui_->RemovedLine->show();
}

// The notification was clicked: the window comes forward with its message selected, unless the
// message has since been removed to make room.
void TForm1::showEntry(int row, const QByteArray &activationToken)
{
    showForward(activationToken);
    if (!log_.index(row).isValid())
        return;
    ui_->ListBox1->setCurrentIndex(log_.index(row)); // runs ListBox1Click
    ui_->ListBox1->scrollTo(log_.index(row));
}
