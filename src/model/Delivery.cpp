// SPDX-License-Identifier: GPL-3.0-or-later
#include "Delivery.h"

#include <QPointer>
#include <algorithm>

// Sends one datagram to a list of hosts and gathers an outcome for each. A timer paces the turns,
// which hand recipients to the Sender in order; its callbacks record how each ended and lower the
// awaited count, and at zero the delivery finishes. A single broadcast address takes another path:
// its first success starts a counting timer, and that timer's end finishes the delivery. Connect
// to the signals before starting, since the end can come within that call.
Delivery::Delivery(Sender &sender, const UdpClient &client, QString hostText, QStringList hosts,
                   QByteArray datagram, std::uint32_t currentAddress,
                   Sender::InterfaceSource interfaces, QObject *parent)
    : QObject(parent), sender_(sender), hostText_(std::move(hostText)),
      datagram_(std::move(datagram)), currentAddress_(currentAddress)
{
    for (const QString &host : hosts)
        outcomes_.push_back({host});
    awaited_ = int(outcomes_.size());
    pace_.setInterval(TurnInterval);
    connect(&pace_, &QTimer::timeout, this, &Delivery::sendSome);

    // Only an address can be a broadcast one; a name is never asked of the interfaces.
    const std::optional<std::uint32_t> address =
        outcomes_.size() == 1 ? parseDottedAddress(outcomes_.front().host) : std::nullopt;
    if (address) {
        const InterfaceAddresses addresses = interfaces();
        broadcast_ = *address == BroadcastIpv4Address ||
                     std::find(addresses.broadcast.begin(), addresses.broadcast.end(), *address) !=
                         addresses.broadcast.end();
        ownAddresses_ = addresses.own;
    }
    if (broadcast_) {
        connect(&client, &UdpClient::datagramReceived, this,
                [this](const QByteArray &bytes, Ipv4Endpoint peer, bool truncated) {
                    // A truncated datagram lacks its tail, so its body cannot be compared with the
                    // one sent.
                    if (!truncated)
                        countAnswer(bytes, peer);
                });
        counting_.setSingleShot(true);
        counting_.setInterval(BroadcastCountTime);
        connect(&counting_, &QTimer::timeout, this, &Delivery::finish);
    }
}

std::optional<int> Delivery::broadcastAnswers() const
{
    if (!broadcast_)
        return std::nullopt;
    return int(answeredBy_.size());
}

void Delivery::start()
{
    if (outcomes_.empty()) {
        finish();
        return;
    }
    sendSome();
}

void Delivery::sendSome()
{
    // A send may end at once, and the last to end may end this delivery: nothing here is touched
    // once it has.
    const QPointer<Delivery> alive(this);
    // A 1,000-byte datagram gives 65, which the next line cuts to 32; a 60,000-byte one gives 1.
    // The inner max avoids dividing by zero, the outer keeps a turn from sending nothing.
    const qsizetype fit =
        std::max<qsizetype>(1, BytesPerTurn / std::max<qsizetype>(1, datagram_.size()));
    const std::size_t turn = std::size_t(std::min<qsizetype>(fit, SendsPerTurn));
    for (std::size_t i = 0; i < turn && sent_ < outcomes_.size(); ++i) {
        // Advanced before the call, so a callback that runs inside it already finds this recipient
        // counted as sent.
        const std::size_t index = sent_++;
        sender_.send(outcomes_[index].host, datagram_, currentAddress_,
                     [alive, index](SendFailure failure, const SentTo &sentTo) {
                         if (alive)
                             alive->recipientEnded(index, failure, sentTo);
                     });
        if (!alive || finished_)
            return;
    }
    if (sent_ < outcomes_.size()) {
        if (!pace_.isActive())
            pace_.start();
    } else {
        pace_.stop();
    }
}

void Delivery::recipientEnded(std::size_t index, SendFailure failure, const SentTo &sentTo)
{
    outcomes_[index].failure = failure;
    outcomes_[index].sentTo = sentTo;
    if (broadcast_ && failure == SendFailure::None) {
        counting_.start(); // the rest of the segment answers within moments of the first
        return;
    }
    // A successful broadcast has returned above without lowering the count, so only the timer ends
    // it.
    if (--awaited_ > 0) {
        emit awaitedChanged();
        return;
    }
    finish();
}

void Delivery::countAnswer(const QByteArray &bytes, Ipv4Endpoint peer)
{
    if (finished_ || bytes.isEmpty() || messageBody(bytes) != messageBody(datagram_))
        return;
    if (std::find(ownAddresses_.begin(), ownAddresses_.end(), peer.address) != ownAddresses_.end())
        return;
    // A set, so a computer that answers twice counts once.
    answeredBy_.insert(peer.address);
}

void Delivery::finish()
{
    // Both the last recipient and the counting timer lead here; the signals go out once.
    if (finished_)
        return;
    finished_ = true;
    awaited_ = 0;
    pace_.stop();
    counting_.stop();
    emit awaitedChanged();
    emit finished();
}
