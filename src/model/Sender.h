// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Message.h"
#include "platform/lan/HostLookup.h"
#include "platform/net/InterfaceAddresses.h"
#include "platform/net/UdpClient.h"

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

// Sends messages and waits for their acknowledgements without ever blocking: each send waits on
// its own, however many wait at once, and each datagram that comes back ends at most one of them,
// the newest it matches. Each send's time-out counts from the send: only what comes from its own
// destination ends it sooner, and nothing else anyone sends makes it wait longer. A datagram
// that cannot be an acknowledgement (empty, or too long to be a message) is a receive error for
// the newest send waiting for its source, which fails; from any other source it is discarded
// like any datagram that matches nothing.
//
// A name with several addresses is sent to them in the resolver's order, one at a time: the next
// is tried at once when the network says for certain that the one before cannot take it (an ICMP
// error, or the datagram could not leave), and not after mere silence, which proves nothing.
//
// A message to this machine's own address is delivered only when this copy's own listener logs
// it (it never acknowledges itself). While that listener does not receive, a message to any of
// this machine's addresses fails at once: the program that holds the port gets it, and its echo
// proves nothing.
class Sender : public QObject {
    Q_OBJECT
public:
    using InterfaceSource = std::function<InterfaceAddresses()>;
    // A name is sent to its first addresses at most, in the resolver's order: a name server's
    // answer of hundreds must not make one press a message to hundreds of computers.
    static constexpr std::size_t MaxAddressesPerName = 16;

    Sender(UdpClient &client, std::uint16_t remotePort, std::chrono::milliseconds timeout,
           HostLookup lookup, InterfaceSource interfaces = interfaceAddresses,
           QObject *parent = nullptr);
    ~Sender() override;

    // Called once with the outcome of a send, after `finished`.
    using Done = std::function<void(SendFailure, const SentTo &)>;

    // Sends `datagram` to port remotePort of `hostText`. `currentAddress` is this machine's (0
    // while it has none): a message to itself is acknowledged at once. Ends in `finished` and
    // `done`, possibly before returning. A message to 255.255.255.255 leaves through every
    // interface that has a broadcast address, so that it reaches each network this machine is on.
    void send(const QString &hostText, const QByteArray &datagram, std::uint32_t currentAddress,
              Done done = {});

    int waitingCount() const { return int(waiting_.size()); }
    // The hosts of the sends not ended yet (names still being looked up included), the most
    // recently pressed first.
    QStringList unfinishedHosts() const;

    // Whether this copy's own listener receives; until told so, a message to this machine
    // fails at once.
    void setOwnListenerActive(bool active) { ownListenerActive_ = active; }
    // Whether a datagram that the receiver's answer bound would refuse (the ninth to one address
    // in a burst, EchoLoopGuard's) waits until the burst is over; on unless told otherwise.
    void setBurstPacing(bool on) { burstPacing_ = on; }
    // A datagram that this copy's own listener logged: it ends the newest send to the own
    // address that it is.
    void ownListenerLogged(const QByteArray &datagram, Ipv4Endpoint peer);

signals:
    // `failure` is SendFailure::None exactly when `acknowledged`; `sentTo` says which of the
    // host's addresses were tried, and why each failed.
    void finished(const QString &hostText, bool acknowledged, SendFailure failure,
                  const SentTo &sentTo);
    // A send started or ended: unfinishedHosts changed.
    void unfinishedChanged();

private:
    struct Operation;
    void start(std::shared_ptr<Operation> operation);
    // How long a datagram to `address` must wait so that the receiver answers it; the time is
    // taken for it.
    std::chrono::milliseconds reserveSendSlot(std::uint32_t address);
    void wait(std::shared_ptr<Operation> operation);
    // Takes its own reference: the operation must outlive its removal from waiting_.
    void end(std::shared_ptr<Operation> operation, SendFailure failure);
    void testDatagram(const QByteArray &bytes, Ipv4Endpoint peer, bool truncated);
    void testSendError(const UdpSocket::SendError &error);

    UdpClient &client_;
    const std::uint16_t remotePort_;
    const std::chrono::milliseconds timeout_;
    const HostLookup lookup_;
    const InterfaceSource interfaces_;
    bool ownListenerActive_ = false;
    std::vector<std::shared_ptr<Operation>> resolving_; // not sent yet: a lookup, a burst
    std::vector<std::shared_ptr<Operation>> waiting_;   // for an acknowledgement, oldest first
    std::uint64_t pressed_ = 0;                         // sends so far
    bool burstPacing_ = true;
    // The datagrams sent to each address in its latest burst, and when the last of them leaves.
    struct Burst {
        std::chrono::steady_clock::time_point last;
        int sent = 0;
    };
    std::unordered_map<std::uint32_t, Burst> bursts_;
};
