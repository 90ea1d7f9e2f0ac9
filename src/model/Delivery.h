// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Recipients.h"
#include "Sender.h"

#include <QByteArray>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <optional>
#include <vector>

// One press of Send: the same datagram to each of its recipients, each sent and awaited on its own
// through the Sender, and what became of each. The sends are paced, a few at a time, so that a
// press to hundreds neither fills the sending socket nor has their acknowledgements arrive all at
// once; the window goes on meanwhile.
//
// A message to a broadcast address alone succeeds with its first acknowledgement, and the
// computers that answer it are counted until BroadcastCountTime after that.
class Delivery : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds BroadcastCountTime{2000};
    // Bytes sent in one turn of the event loop at most (one datagram at least), and sends.
    static constexpr qsizetype BytesPerTurn = 64 * 1024;
    static constexpr int SendsPerTurn = 32;
    static constexpr std::chrono::milliseconds TurnInterval{5};

    Delivery(Sender &sender, const UdpClient &client, QString hostText, QStringList hosts,
             QByteArray datagram, std::uint32_t currentAddress,
             Sender::InterfaceSource interfaces = interfaceAddresses, QObject *parent = nullptr);

    // Sends the first few; the rest follow. Ends in `finished`, possibly before returning.
    void start();

    const QString &hostText() const { return hostText_; }
    // The recipients not heard of yet: not sent yet, or waiting.
    int awaited() const { return awaited_; }
    // In the order of the host text.
    const std::vector<RecipientOutcome> &outcomes() const { return outcomes_; }
    // For a broadcast: the computers that acknowledged it.
    std::optional<int> broadcastAnswers() const;

signals:
    void awaitedChanged();
    void finished();

private:
    void sendSome();
    void recipientEnded(std::size_t index, SendFailure failure, const SentTo &sentTo);
    void countAnswer(const QByteArray &bytes, Ipv4Endpoint peer);
    void finish();

    Sender &sender_;
    const QString hostText_;
    const QByteArray datagram_;
    const std::uint32_t currentAddress_;
    std::vector<RecipientOutcome> outcomes_;
    std::size_t sent_ = 0;
    int awaited_ = 0;
    bool finished_ = false;
    QTimer pace_;
    // A broadcast's answers: the computers' addresses, and this machine's own, which never count.
    bool broadcast_ = false;
    std::vector<std::uint32_t> ownAddresses_;
    QSet<std::uint32_t> answeredBy_;
    QTimer counting_;
};
