// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/net/UdpSocket.h"

#include <QtTest>
#include <array>
#include <optional>
#include <poll.h>

// A receiver the test answers for itself.
class ManualPeer {
public:
    explicit ManualPeer(std::uint32_t address = LoopbackIpv4Address)
    {
        // Port 0 has the system pick a free port, so several peers can be bound at once.
        QCOMPARE_EQ(socket.bind({address, 0}).text(), QString());
    }
    struct Datagram {
        QByteArray bytes;
        Ipv4Endpoint from;
    };
    std::optional<Datagram> next(int waitMs = 1000)
    {
        // The sender's continuation may need the event loop before the datagram leaves.
        QElapsedTimer waited;
        waited.start();
        // With `waitMs` of 0 or less the socket is not even polled, so a datagram already queued
        // is left there.
        while (waited.elapsed() < waitMs) {
            pollfd watched{socket.descriptor(), POLLIN, 0};
            // Waiting in slices of 10 ms gives the event loop a turn between them; an interrupted
            // poll returns -1 and is simply tried again.
            if (::poll(&watched, 1, 10) == 1) {
                std::array<char, 9000> buffer;
                const UdpSocket::Received received = socket.receive(buffer);
                // QByteArray copies the received bytes, so they outlive the stack buffer.
                return Datagram{QByteArray(buffer.data(), qsizetype(received.length)),
                                received.peer};
            }
            QCoreApplication::processEvents();
        }
        return std::nullopt;
    }
    UdpSocket socket;
};
