// SPDX-License-Identifier: GPL-3.0-or-later
#include "UdpClient.h"

#include "InterfaceAddresses.h"

#include <array>
#include <cerrno>

UdpClient::UdpClient(Ipv4Endpoint local, QObject *parent) : QObject(parent)
{
    error_ = socket_.bind(local);
    if (error_)
        return;
    // A refusal from the destination says more than a minute of waiting does.
    socket_.reportSendErrors();
    readable_ = std::make_unique<QSocketNotifier>(socket_.descriptor(), QSocketNotifier::Read);
    connect(readable_.get(), &QSocketNotifier::activated, this, &UdpClient::readWaiting);
}

int UdpClient::send(Ipv4Endpoint peer, const QByteArray &bytes) const
{
    if (!socket_.isOpen())
        return EBADF;
    // The kernel hands an error that the network reported for an earlier datagram (to another
    // host, perhaps) to the next call on the socket, which may be this one. That error waits in
    // the error queue for readWaiting all the same; this datagram is sent again, and only an
    // error of its own fails it.
    for (int attempt = 0; attempt < 2; ++attempt)
        if (socket_.sendTo(peer, bytes))
            return 0;
    return errno;
}

int UdpClient::sendOnEveryInterface(std::uint16_t port, const QByteArray &bytes) const
{
    const std::vector<BroadcastInterface> interfaces = broadcastInterfaces();
    if (interfaces.empty() || !socket_.isOpen())
        return send({BroadcastIpv4Address, port}, bytes);
    int error = 0;
    bool left = false;
    for (const BroadcastInterface &interface : interfaces) {
        // As in send: an error queued for an earlier datagram may come back from this call.
        bool sent = false;
        for (int attempt = 0; attempt < 2 && !sent; ++attempt)
            sent = socket_.sendThrough(interface.index, interface.address,
                                       {BroadcastIpv4Address, port}, bytes);
        if (sent)
            left = true;
        else
            error = errno;
    }
    return left ? 0 : error;
}

void UdpClient::readWaiting()
{
    // Bounded, so that a flood on this socket cannot starve the event loop; the notifier fires
    // again for what is left.
    constexpr int MaxPerWake = 256;
    // Errors first: while one waits, reading a datagram fails with it.
    for (int i = 0; i < MaxPerWake; ++i) {
        const std::optional<UdpSocket::SendError> error = socket_.takeSendError();
        if (!error)
            break;
        emit sendFailed(*error);
    }
    std::array<char, MaxDatagramSize> buffer;
    for (int i = 0; i < MaxPerWake; ++i) {
        const UdpSocket::Received received = socket_.receive(buffer);
        using Status = UdpSocket::Received::Status;
        if (received.status == Status::NothingWaiting || received.status == Status::Error)
            return;
        emit datagramReceived(QByteArray(buffer.data(), qsizetype(received.length)), received.peer,
                              received.status == Status::Truncated);
    }
}
