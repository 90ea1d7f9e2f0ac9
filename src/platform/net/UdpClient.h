// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Ipv4.h"
#include "UdpSocket.h"
#include "platform/SystemError.h"

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>
#include <memory>

// The sending socket: one local port for the whole run, from which messages leave and on which
// their acknowledgements come back. Nothing here blocks; datagrams are announced as they arrive.
class UdpClient : public QObject {
    Q_OBJECT
public:
    explicit UdpClient(Ipv4Endpoint local, QObject *parent = nullptr);

    // Why the socket could not be bound; no failure when it is ready.
    const SystemError &error() const { return error_; }
    Ipv4Endpoint localEndpoint() const { return socket_.localEndpoint(); }

    // 0 when the datagram left, the errno value of the failure otherwise.
    int send(Ipv4Endpoint peer, const QByteArray &bytes) const;
    // To 255.255.255.255 port `port` through every interface that has a broadcast address, each
    // from its own address: 0 when it left through one at least. Where there is no such interface,
    // as send does.
    int sendOnEveryInterface(std::uint16_t port, const QByteArray &bytes) const;

signals:
    // The network refused a datagram sent from here, or its destination could not be reached.
    void sendFailed(const UdpSocket::SendError &error);
    // A zero-length datagram arrives as an empty array; a truncated one as `truncated`.
    void datagramReceived(const QByteArray &bytes, Ipv4Endpoint peer, bool truncated);

private:
    void readWaiting();

    UdpSocket socket_;
    SystemError error_;
    std::unique_ptr<QSocketNotifier> readable_;
};
