// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Ipv4.h"
#include "platform/SystemError.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <optional>
#include <span>

// The longest datagram that either of the program's sockets takes in: a message has at most this
// many bytes, and a longer datagram is never handled as one.
inline constexpr std::size_t MaxDatagramSize = 8192;

// One IPv4 UDP socket, bound exclusively: a second socket on the same port gets "address in use"
// instead of sharing or stealing its datagrams. Broadcast is allowed. The one exception is a
// group that the socket opens after it bound alone (openGroup): sockets of this user bound with
// Sharing::JoinGroup then share its port, which the kernel lets no other user's socket join.
class UdpSocket {
public:
    enum class Sharing { Exclusive, JoinGroup };

    UdpSocket() = default;
    UdpSocket(UdpSocket &&other) noexcept;
    UdpSocket &operator=(UdpSocket &&other) noexcept;
    UdpSocket(const UdpSocket &) = delete;
    UdpSocket &operator=(const UdpSocket &) = delete;
    ~UdpSocket();

    // Opens and binds the socket; no failure when it is bound.
    SystemError bind(Ipv4Endpoint local, Sharing sharing = Sharing::Exclusive);
    // Opens the bound socket's port to sockets bound with Sharing::JoinGroup, or closes it again.
    bool openGroup(bool open = true) const;

    bool isOpen() const { return fd_ >= 0; }
    int descriptor() const { return fd_; }
    Ipv4Endpoint localEndpoint() const;

    // Returns false when the datagram could not be sent (errno says why).
    bool sendTo(Ipv4Endpoint peer, const QByteArray &bytes) const;
    // The same, out of the interface with index `interfaceIndex` and from `source`, whatever the
    // routes say: a broadcast to 255.255.255.255 reaches that interface's network.
    bool sendThrough(unsigned interfaceIndex, std::uint32_t source, Ipv4Endpoint peer,
                     const QByteArray &bytes) const;

    struct Received {
        enum class Status { Datagram, Truncated, NothingWaiting, Error };
        Status status = Status::NothingWaiting;
        std::size_t length = 0; // bytes in the buffer when status is Datagram
        Ipv4Endpoint peer;
    };
    // What the network said of a datagram sent from here (an ICMP error, or the kernel's own for
    // a neighbour that never answered), once asked for with reportSendErrors.
    struct SendError {
        Ipv4Endpoint destination; // where the datagram was sent
        int error = 0;            // the errno value
        int icmpType = -1;        // -1 when the error did not come with an ICMP message
        int icmpCode = -1;
        // Who sent the ICMP message: the destination, a router on the way, or this machine for
        // a neighbour that never answered. Anyone may claim to be any of them.
        std::optional<std::uint32_t> offender;
        // The start of the datagram's bytes as the ICMP message quotes them; often none.
        QByteArray quoted;
    };
    // Keeps the errors of sends for takeSendError instead of dropping them.
    bool reportSendErrors() const;
    // The oldest such error, without blocking; nullopt when none waits.
    std::optional<SendError> takeSendError() const;

    // Reads one waiting datagram without blocking. A datagram longer than the buffer is
    // consumed and reported Truncated, never handed out cut.
    Received receive(std::span<char> buffer) const;

private:
    void close();
    int fd_ = -1;
};
