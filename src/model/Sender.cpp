#include "Sender.h"

#include "platform/BackgroundCall.h"
#include "platform/HostLookup.h"
#include "platform/Hourglass.h"

#include <QApplication>
#include <algorithm>

// One press of Send, from the hourglass it shows to the result.
struct Sender::Operation {
    explicit Operation(QString host, QByteArray bytes, QString current)
        : hostText(std::move(host)), datagram(std::move(bytes)), currentAddress(std::move(current))
    {}

    const Hourglass hourglass;
    const QString hostText;
    const QByteArray datagram;
    const QString currentAddress;
    AcknowledgementTarget target;
    // Set for a message to the own address: the sending socket's endpoint as the own listener
    // sees it, which only that listener's log can end.
    std::optional<Ipv4Endpoint> ownListenerSource;
    QTimer timeout;
    bool ended = false;
};

namespace {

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
}

Sender::~Sender() = default;

void Sender::send(const QString &hostText, const QByteArray &datagram,
                  const QString &currentAddress)
{
    auto operation = std::make_shared<Operation>(hostText, datagram, currentAddress);
    if (auto resolved = resolveWithoutLookup(hostText)) {
        start(std::move(operation), std::move(resolved));
        return;
    }
    // A name lookup can take seconds; the window goes on meanwhile, and the end of the program
    // does not wait for it. The operation stays here, so that it always ends on this thread.
    resolving_.push_back(operation);
    const bool looking = runInBackground(
        this, [lookup = lookup_, hostText] { return lookup(hostText); },
        [this, weak = std::weak_ptr<Operation>(operation)](std::optional<QString> resolved) {
            if (const auto resolvedOperation = weak.lock()) {
                std::erase(resolving_, resolvedOperation);
                start(resolvedOperation, std::move(resolved));
            }
        });
    if (!looking) {
        std::erase(resolving_, operation);
        end(operation, false);
    }
}

void Sender::start(std::shared_ptr<Operation> operation, std::optional<QString> resolved)
{
    const std::optional<std::uint32_t> address =
        resolved ? parseDottedAddress(*resolved) : std::nullopt;
    if (!address || !client_.send({*address, remotePort_}, operation->datagram)) {
        end(operation, false);
        return;
    }
    const QString &current = operation->currentAddress;
    const bool toCurrentAddress =
        !current.isEmpty() && (current == operation->hostText || current == *resolved);
    const InterfaceAddresses interfaces = interfaces_();
    if (!ownListenerActive_ && (toCurrentAddress || isThisMachine(*address, interfaces))) {
        end(operation, false); // whoever holds the port got it, not this copy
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
                    end(expired, false);
            });
    operation->timeout.start();
    waiting_.push_back(std::move(operation));
}

void Sender::end(std::shared_ptr<Operation> operation, bool acknowledged)
{
    if (operation->ended)
        return;
    operation->ended = true;
    operation->timeout.stop();
    std::erase(waiting_, operation);
    emit finished(operation->hostText, acknowledged);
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
            end(operation, !receiveError); // copies the reference before waiting_ drops it
            return;
        }
        operation->timeout.start(); // a fresh time-out after each datagram it discards
    }
}

void Sender::ownListenerLogged(const QByteArray &datagram, Ipv4Endpoint peer)
{
    for (auto it = waiting_.rbegin(); it != waiting_.rend(); ++it) {
        const std::shared_ptr<Operation> &operation = *it;
        if (operation->ownListenerSource == peer && operation->datagram == datagram) {
            end(operation, true);
            return;
        }
    }
}
