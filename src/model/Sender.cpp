// SPDX-License-Identifier: GPL-3.0-or-later
#include "Sender.h"

#include "platform/BackgroundCall.h"
#include "platform/Deadline.h"
#include "platform/Logging.h"
#include "platform/desktop/Hourglass.h"
#include "platform/lan/HostLookup.h"
#include "platform/net/EchoLoopGuard.h"

#include <QApplication>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

// One press of Send, from the hourglass it shows to the result.
struct Sender::Operation {
    explicit Operation(std::uint64_t pressed, QString host, QByteArray bytes, std::uint32_t current,
                       Done whenDone)
        : number(pressed), hostText(std::move(host)), datagram(std::move(bytes)),
          currentAddress(current), done(std::move(whenDone))
    {}

    const Hourglass hourglass;
    const Deadline::Clock::time_point pressedAt = Deadline::Clock::now();
    const std::uint64_t number; // in the order pressed
    const QString hostText;
    const QByteArray datagram;
    const std::uint32_t currentAddress; // 0: none
    // The host's addresses, in the resolver's order: each is tried in turn while the one before
    // failed for certain.
    std::vector<std::uint32_t> addresses;
    std::size_t next = 0;
    std::vector<SendAttempt> tried;
    bool paced = false; // its time to leave was taken
    const Done done;
    AcknowledgementTarget target;
    // Set for a message to the own address: the sending socket's endpoint as the own listener
    // sees it, which only that listener's log can end.
    std::optional<Ipv4Endpoint> ownListenerSource;
    // Who may say that the datagram was lost: this machine's addresses, networks and gateways,
    // and whether routers stand between it and the destination.
    InterfaceAddresses interfaces;
    bool throughRouters = false;
    QTimer timeout;
    bool ended = false;
};

namespace {

// A failure as the diagnostics name it.
const char *failureName(SendFailure failure)
{
    switch (failure) {
    case SendFailure::None:
        return "acknowledged";
    case SendFailure::NoAnswer:
        return "no answer";
    case SendFailure::NameNotFound:
        return "name not found";
    case SendFailure::NetworkUnreachable:
        return "network unreachable";
    case SendFailure::HostUnreachable:
        return "host unreachable";
    case SendFailure::PortClosed:
        return "port closed";
    case SendFailure::Filtered:
        return "refused by a firewall on the way";
    case SendFailure::FilteredHere:
        return "refused by this computer's firewall";
    case SendFailure::NotAcknowledgement:
        return "answered with what cannot be an acknowledgement";
    case SendFailure::NotSent:
        return "not sent";
    case SendFailure::NotReceivingHere:
        return "sent to this computer, which does not receive";
    case SendFailure::NotAnAddress:
        return "not an address";
    case SendFailure::Ipv6Address:
        return "an IPv6 address";
    }
    return "?";
}

// What a host text is without a lookup: "LOCALHOST" in any letter case and dotted addresses are
// their address, the numeric forms that a lookup would read as another address are refused.
struct Unlooked {
    std::optional<std::uint32_t> address;
    SendFailure refused = SendFailure::None;
};
std::optional<Unlooked> resolveWithoutLookup(const QString &hostText)
{
    if (hostText.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return Unlooked{LoopbackIpv4Address};
    const HostTextForm form = hostTextForm(hostText);
    switch (form.form) {
    case HostForm::Address:
        return Unlooked{form.address};
    case HostForm::OtherNumericForm:
        return Unlooked{std::nullopt, SendFailure::NotAnAddress};
    case HostForm::Ipv6Address:
        return Unlooked{std::nullopt, SendFailure::Ipv6Address};
    case HostForm::Name:
        break;
    }
    return std::nullopt;
}

bool isBroadcast(std::uint32_t address, const InterfaceAddresses &interfaces)
{
    return address == BroadcastIpv4Address ||
           std::find(interfaces.broadcast.begin(), interfaces.broadcast.end(), address) !=
               interfaces.broadcast.end();
}

// What an error of the network says of the send it ends; nothing for an error that does not
// say the datagram was lost for good. The ICMP codes that a firewall sends when it refuses
// (administratively prohibited) tell a firewall from a missing host.
std::optional<SendFailure> failureOf(const UdpSocket::SendError &error)
{
    constexpr int DestinationUnreachable = 3;
    if (error.icmpType == DestinationUnreachable) {
        switch (error.icmpCode) {
        case 0:  // network unreachable
        case 6:  // network unknown
        case 11: // network unreachable for the type of service
            return SendFailure::NetworkUnreachable;
        case 1:  // host unreachable, also this computer's own word when no neighbour answers
        case 7:  // host unknown
        case 12: // host unreachable for the type of service
            return SendFailure::HostUnreachable;
        case 3:
            return SendFailure::PortClosed;
        case 9:
        case 10:
        case 13:
            return SendFailure::Filtered;
        default:
            return std::nullopt;
        }
    }
    if (error.icmpType < 0 && (error.error == ENETUNREACH || error.error == EHOSTUNREACH))
        return error.error == ENETUNREACH ? SendFailure::NetworkUnreachable
                                          : SendFailure::HostUnreachable;
    return std::nullopt;
}

// Whether an ICMP error that names this send's destination may be believed. Anyone can send one,
// so it must come from who could have: a refusal of the port from the destination itself; that
// the host or its network cannot be reached, or that a firewall refuses, from the destination,
// from this machine's own kernel (no outside packet has its addresses as source), or, where the
// datagram crossed routers, from one of them: beyond this machine's networks, or a gateway on
// them, never another neighbour, which takes no datagram on. A quote of other bytes than the
// datagram's is about another datagram.
bool isCredible(const UdpSocket::SendError &error, SendFailure failure, std::uint32_t destination,
                const InterfaceAddresses &interfaces, bool throughRouters,
                const QByteArray &datagram)
{
    if (error.icmpType < 0)
        return true; // the kernel's own word, with no message from the network
    if (!datagram.startsWith(error.quoted) || !error.offender)
        return false;
    const std::uint32_t offender = *error.offender;
    if (offender == destination)
        return true;
    if (failure == SendFailure::PortClosed)
        return false;
    const auto among = [offender](const std::vector<std::uint32_t> &addresses) {
        return std::find(addresses.begin(), addresses.end(), offender) != addresses.end();
    };
    if (among(interfaces.own))
        return true;
    return throughRouters && (!interfaces.onLink(offender) || among(interfaces.gateways));
}

SendFailure failureOfSend(int error)
{
    return error == ENETUNREACH                ? SendFailure::NetworkUnreachable
           : error == EHOSTUNREACH             ? SendFailure::HostUnreachable
           : error == EPERM || error == EACCES ? SendFailure::FilteredHere
                                               : SendFailure::NotSent;
}

// Only this copy's listener could have any of these: while it does not receive, another
// program holds the port there, or nobody does.
bool isThisMachine(std::uint32_t address, const InterfaceAddresses &interfaces)
{
    return (address >> 24) == 127 ||
           std::find(interfaces.own.begin(), interfaces.own.end(), address) != interfaces.own.end();
}

} // namespace

Sender::Sender(UdpClient &client, std::uint16_t remotePort, std::chrono::milliseconds timeout,
               HostLookup lookup, InterfaceSource interfaces, QObject *parent)
    : QObject(parent), client_(client), remotePort_(remotePort), timeout_(timeout),
      lookup_(std::move(lookup)), interfaces_(std::move(interfaces))
{
    connect(&client_, &UdpClient::datagramReceived, this, &Sender::testDatagram);
    connect(&client_, &UdpClient::sendFailed, this, &Sender::testSendError);
}

Sender::~Sender() = default;

void Sender::send(const QString &hostText, const QByteArray &datagram, std::uint32_t currentAddress,
                  Done done)
{
    auto operation = std::make_shared<Operation>(++pressed_, hostText, datagram, currentAddress,
                                                 std::move(done));
    if (const std::optional<Unlooked> known = resolveWithoutLookup(hostText)) {
        if (!known->address) {
            end(operation, known->refused);
            return;
        }
        operation->addresses = {*known->address};
        start(std::move(operation));
        return;
    }
    // A name lookup can take seconds; the window goes on meanwhile, and the end of the program
    // does not wait for it. The operation stays here, so that it always ends on this thread.
    resolving_.push_back(operation);
    emit unfinishedChanged();
    const bool looking = runInBackground(
        this, [lookup = lookup_, hostText] { return lookup(hostText); },
        [this, weak = std::weak_ptr<Operation>(operation)](std::vector<std::uint32_t> found) {
            if (const auto resolvedOperation = weak.lock()) {
                qCDebug(lcNet) << "Looked up" << resolvedOperation->hostText << "after"
                               << millisecondsSince(resolvedOperation->pressedAt)
                               << "ms:" << found.size() << "addresses";
                std::erase(resolving_, resolvedOperation);
                if (found.empty()) {
                    end(resolvedOperation, SendFailure::NameNotFound);
                    return;
                }
                if (found.size() > MaxAddressesPerName)
                    found.resize(MaxAddressesPerName);
                resolvedOperation->addresses = std::move(found);
                start(resolvedOperation);
            }
        });
    if (!looking) {
        std::erase(resolving_, operation);
        end(operation, SendFailure::NotSent);
    }
}

std::chrono::milliseconds Sender::reserveSendSlot(std::uint32_t address)
{
    using Clock = std::chrono::steady_clock;
    // A little more than the receiver's quiet time, for the way there.
    constexpr auto Quiet = std::chrono::milliseconds(EchoLoopGuard::QuietMs + 100);
    const Clock::time_point now = Clock::now();
    // Only the bursts of the last few seconds matter: the table keeps no more than those.
    constexpr std::size_t PruneAbove = 4096;
    if (bursts_.size() > PruneAbove)
        std::erase_if(bursts_, [now, Quiet](const auto &entry) {
            return now - entry.second.last > Quiet;
        });
    Burst &burst = bursts_[address];
    Clock::time_point slot = std::max(now, burst.last);
    if (burst.sent > 0 && slot - burst.last >= Quiet) {
        burst.sent = 0; // the last burst is over
    } else if (burst.sent >= int(EchoLoopGuard::MaxAnswers)) {
        slot = burst.last + Quiet; // after this burst, the first of the next
        burst.sent = 0;
    }
    ++burst.sent;
    burst.last = slot;
    return std::chrono::ceil<std::chrono::milliseconds>(slot - now);
}

// Sends to the operation's next address.
void Sender::start(std::shared_ptr<Operation> operation)
{
    const std::optional<std::uint32_t> address =
        operation->next < operation->addresses.size()
            ? std::optional(operation->addresses[operation->next++])
            : std::nullopt;
    if (!address) {
        end(operation, SendFailure::NameNotFound);
        return;
    }
    // A receiver answers one address and port at most EchoLoopGuard::MaxAnswers times in a burst:
    // a datagram that it would leave unanswered waits for the burst to end instead. Only the
    // first address of a name is paced; the next ones go where nothing was sent yet.
    if (burstPacing_ && !operation->paced) {
        operation->paced = true;
        if (const std::chrono::milliseconds delay = reserveSendSlot(*address); delay.count() > 0) {
            --operation->next; // the same address, once its time has come
            resolving_.push_back(operation);
            emit unfinishedChanged();
            // Precise: a coarse timer of this length may fire up to 130 ms early, inside the
            // receiver's burst.
            QTimer::singleShot(delay, Qt::PreciseTimer, this,
                               [this, weak = std::weak_ptr<Operation>(operation)] {
                                   if (const auto due = weak.lock()) {
                                       std::erase(resolving_, due);
                                       start(due);
                                   }
                               });
            return;
        }
    }
    operation->target = {};
    operation->ownListenerSource.reset();
    operation->tried.push_back({*address, SendFailure::None});
    const int error = *address == BroadcastIpv4Address
                          ? client_.sendOnEveryInterface(remotePort_, operation->datagram)
                          : client_.send({*address, remotePort_}, operation->datagram);
    qCDebug(lcNet).nospace() << (error ? "Could not send " : "Sent ") << operation->datagram.size()
                             << " bytes to "
                             << qUtf8Printable(endpointText({*address, remotePort_})) << " for "
                             << operation->hostText << (error ? ": " : "")
                             << (error ? std::strerror(error) : "");
    if (error) {
        end(operation, failureOfSend(error));
        return;
    }
    const bool toCurrentAddress =
        operation->currentAddress != 0 && operation->currentAddress == *address;
    const InterfaceAddresses interfaces = interfaces_();
    if (!ownListenerActive_ && (toCurrentAddress || isThisMachine(*address, interfaces))) {
        end(operation, SendFailure::NotReceivingHere); // whoever holds the port got it
        return;
    }
    if (toCurrentAddress) {
        // From the address the sending socket is bound to, or else from the one sent to.
        Ipv4Endpoint source = client_.localEndpoint();
        if (source.address == 0)
            source.address = *address;
        operation->ownListenerSource = source;
        wait(std::move(operation));
        return;
    }
    operation->target.hostAddress = address;
    operation->target.body = messageBody(operation->datagram).toByteArray();
    const bool broadcast = isBroadcast(*address, interfaces);
    if (broadcast)
        operation->target.broadcastFromOwnAddresses = interfaces.own;
    operation->interfaces = interfaces;
    operation->throughRouters =
        !broadcast && !isThisMachine(*address, interfaces) && !interfaces.onLink(*address);
    wait(std::move(operation));
}

void Sender::wait(std::shared_ptr<Operation> operation)
{
    if (!operation->timeout.isSingleShot()) { // first wait
        operation->timeout.setSingleShot(true);
        operation->timeout.setInterval(timeout_);
        connect(&operation->timeout, &QTimer::timeout, this,
                [this, weak = std::weak_ptr<Operation>(operation)] {
                    if (const auto expired = weak.lock())
                        end(expired, SendFailure::NoAnswer);
                });
    }
    operation->timeout.start(); // each address its own time
    if (std::find(waiting_.begin(), waiting_.end(), operation) == waiting_.end()) {
        waiting_.push_back(std::move(operation));
        emit unfinishedChanged();
    }
}

void Sender::end(std::shared_ptr<Operation> operation, SendFailure failure)
{
    if (operation->ended)
        return;
    if (!operation->tried.empty())
        operation->tried.back().failure = failure;
    // A refusal from one address proves the message is not there: the next one may have it. No
    // answer proves nothing (the echo may be what was lost), so the send ends with it.
    if (isDefiniteFailure(failure) && operation->next < operation->addresses.size()) {
        qCDebug(lcNet) << "Send to" << operation->hostText << "failed at"
                       << qUtf8Printable(dottedAddress(operation->tried.back().address)) << "("
                       << failureName(failure) << "): its next address is tried";
        operation->timeout.stop();
        start(std::move(operation));
        return;
    }
    operation->ended = true;
    operation->timeout.stop();
    qCDebug(lcNet) << "Send to" << operation->hostText << "ended after"
                   << millisecondsSince(operation->pressedAt) << "ms:" << failureName(failure);
    std::erase(waiting_, operation);
    SentTo sentTo{operation->tried, {}};
    sentTo.untried.assign(operation->addresses.begin() + qsizetype(operation->next),
                          operation->addresses.end());
    emit unfinishedChanged();
    emit finished(operation->hostText, failure == SendFailure::None, failure, sentTo);
    if (operation->done)
        operation->done(failure, sentTo);
}

QStringList Sender::unfinishedHosts() const
{
    std::vector<const Operation *> unfinished;
    for (const auto &operation : resolving_)
        unfinished.push_back(operation.get());
    for (const auto &operation : waiting_)
        unfinished.push_back(operation.get());
    std::sort(unfinished.begin(), unfinished.end(),
              [](const Operation *a, const Operation *b) { return a->number > b->number; });
    QStringList hosts;
    for (const Operation *operation : unfinished)
        hosts << operation->hostText;
    return hosts;
}

// An error names the destination of the datagram it is about: it ends the newest send there
// that it may be about.
void Sender::testSendError(const UdpSocket::SendError &error)
{
    const std::optional<SendFailure> failure = failureOf(error);
    qCDebug(lcNet).nospace() << "The network's error for "
                             << qUtf8Printable(endpointText(error.destination)) << ": "
                             << std::strerror(error.error) << ", ICMP type " << error.icmpType
                             << " code " << error.icmpCode;
    if (!failure || error.destination.port != remotePort_)
        return;
    const std::uint32_t destination = error.destination.address;
    for (auto it = waiting_.rbegin(); it != waiting_.rend(); ++it) {
        const Operation &operation = **it;
        if (operation.target.hostAddress == destination &&
            isCredible(error, *failure, destination, operation.interfaces, operation.throughRouters,
                       operation.datagram)) {
            end(*it, *failure);
            return;
        }
    }
}

void Sender::testDatagram(const QByteArray &bytes, Ipv4Endpoint peer, bool truncated)
{
    // Anyone can send to this port: what ends a send must come from where that send went.
    const bool receiveError = bytes.isEmpty() || truncated;
    for (auto it = waiting_.rbegin(); it != waiting_.rend(); ++it) {
        const std::shared_ptr<Operation> &operation = *it;
        if (operation->ownListenerSource)
            continue; // only the own listener's log ends it
        if (receiveError ? isFromTarget(operation->target, peer.address)
                         : isAcknowledgement(operation->target, bytes, peer.address)) {
            // end copies the reference before waiting_ drops it
            end(operation, receiveError ? SendFailure::NotAcknowledgement : SendFailure::None);
            return;
        }
        // A datagram that matches nothing leaves every time-out running: the sending port is
        // the source of every message sent, so anyone who received one could otherwise keep
        // the sends waiting for ever.
    }
    qCDebug(lcNet) << "Discarded" << bytes.size() << "bytes from"
                   << qUtf8Printable(endpointText(peer)) << (truncated ? "(truncated)" : "")
                   << "at the sending socket: no send's answer";
}

void Sender::ownListenerLogged(const QByteArray &datagram, Ipv4Endpoint peer)
{
    for (auto it = waiting_.rbegin(); it != waiting_.rend(); ++it) {
        const std::shared_ptr<Operation> &operation = *it;
        if (operation->ownListenerSource == peer && operation->datagram == datagram) {
            end(operation, SendFailure::None);
            return;
        }
    }
}
