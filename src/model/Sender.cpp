#include "Sender.h"

#include "platform/BackgroundCall.h"
#include "platform/Logging.h"
#include "platform/desktop/Hourglass.h"
#include "platform/lan/HostLookup.h"

#include <QApplication>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

// One press of Send, from the hourglass it shows to the result.
struct Sender::Operation {
    explicit Operation(std::uint64_t pressed, QString host, QByteArray bytes, QString current,
                       Done whenDone)
        : number(pressed), hostText(std::move(host)), datagram(std::move(bytes)),
          currentAddress(std::move(current)), done(std::move(whenDone))
    {}

    const Hourglass hourglass;
    const std::chrono::steady_clock::time_point pressedAt = std::chrono::steady_clock::now();
    const std::uint64_t number; // in the order pressed
    const QString hostText;
    const QByteArray datagram;
    const QString currentAddress;
    const Done done;
    AcknowledgementTarget target;
    // Set for a message to the own address: the sending socket's endpoint as the own listener
    // sees it, which only that listener's log can end.
    std::optional<Ipv4Endpoint> ownListenerSource;
    QTimer timeout;
    bool ended = false;
};

namespace {

qint64 millisecondsSince(std::chrono::steady_clock::time_point moment)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 moment)
        .count();
}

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
    }
    return "?";
}

// "LOCALHOST" in any letter case and dotted addresses need no lookup.
std::optional<QString> resolveWithoutLookup(const QString &hostText)
{
    if (hostText.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("127.0.0.1");
    if (parseDottedAddress(hostText))
        return hostText;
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

void Sender::send(const QString &hostText, const QByteArray &datagram,
                  const QString &currentAddress, Done done)
{
    auto operation = std::make_shared<Operation>(++pressed_, hostText, datagram, currentAddress,
                                                 std::move(done));
    if (auto resolved = resolveWithoutLookup(hostText)) {
        start(std::move(operation), std::move(resolved));
        return;
    }
    // A name lookup can take seconds; the window goes on meanwhile, and the end of the program
    // does not wait for it. The operation stays here, so that it always ends on this thread.
    resolving_.push_back(operation);
    emit unfinishedChanged();
    const bool looking = runInBackground(
        this, [lookup = lookup_, hostText] { return lookup(hostText); },
        [this, weak = std::weak_ptr<Operation>(operation)](std::optional<QString> resolved) {
            if (const auto resolvedOperation = weak.lock()) {
                qCDebug(lcNet) << "Looked up" << resolvedOperation->hostText << "->"
                               << resolved.value_or(QStringLiteral("nothing")) << "after"
                               << millisecondsSince(resolvedOperation->pressedAt) << "ms";
                std::erase(resolving_, resolvedOperation);
                start(resolvedOperation, std::move(resolved));
            }
        });
    if (!looking) {
        std::erase(resolving_, operation);
        end(operation, SendFailure::NotSent);
    }
}

void Sender::start(std::shared_ptr<Operation> operation, std::optional<QString> resolved)
{
    const std::optional<std::uint32_t> address =
        resolved ? parseDottedAddress(*resolved) : std::nullopt;
    if (!address) {
        end(operation, SendFailure::NameNotFound);
        return;
    }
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
    const QString &current = operation->currentAddress;
    const bool toCurrentAddress =
        !current.isEmpty() && (current == operation->hostText || current == *resolved);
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
    operation->target.hostText = operation->hostText;
    operation->target.hostAddress = address;
    operation->target.body = messageBody(operation->datagram).toByteArray();
    if (isBroadcast(*address, interfaces))
        operation->target.broadcastFromOwnAddresses = interfaces.own;
    wait(std::move(operation));
}

void Sender::wait(std::shared_ptr<Operation> operation)
{
    operation->timeout.setSingleShot(true);
    operation->timeout.setInterval(timeout_);
    connect(&operation->timeout, &QTimer::timeout, this,
            [this, weak = std::weak_ptr<Operation>(operation)] {
                if (const auto expired = weak.lock())
                    end(expired, SendFailure::NoAnswer);
            });
    operation->timeout.start();
    waiting_.push_back(std::move(operation));
    emit unfinishedChanged();
}

void Sender::end(std::shared_ptr<Operation> operation, SendFailure failure)
{
    if (operation->ended)
        return;
    operation->ended = true;
    operation->timeout.stop();
    qCDebug(lcNet) << "Send to" << operation->hostText << "ended after"
                   << millisecondsSince(operation->pressedAt) << "ms:" << failureName(failure);
    std::erase(waiting_, operation);
    emit unfinishedChanged();
    emit finished(operation->hostText, failure == SendFailure::None, failure);
    if (operation->done)
        operation->done(failure);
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

// An error names the destination of the datagram it is about: it ends the newest send there.
void Sender::testSendError(const UdpSocket::SendError &error)
{
    const std::optional<SendFailure> failure = failureOf(error);
    qCDebug(lcNet).nospace() << "The network's error for "
                             << qUtf8Printable(endpointText(error.destination)) << ": "
                             << std::strerror(error.error) << ", ICMP type " << error.icmpType
                             << " code " << error.icmpCode;
    if (!failure || error.destination.port != remotePort_)
        return;
    for (auto it = waiting_.rbegin(); it != waiting_.rend(); ++it)
        if ((*it)->target.hostAddress == error.destination.address) {
            end(*it, *failure);
            return;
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
        operation->timeout.start(); // a fresh time-out after each datagram it discards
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
