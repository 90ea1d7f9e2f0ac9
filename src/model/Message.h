// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The wire format: a message is one UDP datagram of at most MaxDatagramSize bytes, a priority digit
// ("0" Immediately, "1" Normal) followed by the body's bytes; its acknowledgement is the same
// datagram echoed byte for byte. The texts that a message becomes on the screen are in
// MessageText.h.

#include "platform/net/UdpSocket.h"

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <optional>
#include <vector>

inline constexpr char ImmediatePriority = '0';

QByteArray buildDatagram(int priorityIndex, QByteArrayView body);

// Only the first byte decides: "0" is Immediately, anything else Normal.
bool isImmediate(QByteArrayView datagram);
QByteArrayView messageBody(QByteArrayView datagram);
// The body as it is shown: a zero byte ends it.
QByteArrayView shownBody(QByteArrayView datagram);

// What a waiting send takes as its acknowledgement: the message's body echoed back (the priority
// digit is not compared) from the host it went to.
struct AcknowledgementTarget {
    std::optional<std::uint32_t> hostAddress; // where it went; none: nothing acknowledges it
    QByteArray body;
    // Set for a broadcast: then an echo from any address but these counts.
    std::optional<std::vector<std::uint32_t>> broadcastFromOwnAddresses;
};
// Whether `source` is where the target's acknowledgement may come from.
bool isFromTarget(const AcknowledgementTarget &target, std::uint32_t source);
bool isAcknowledgement(const AcknowledgementTarget &target, QByteArrayView datagram,
                       std::uint32_t source);

// Why a send failed, as far as the program can tell.
enum class SendFailure {
    None,               // it did not fail
    NoAnswer,           // nothing came back in time
    NameNotFound,       // the host's name has no address
    NetworkUnreachable, // no route to the host's network
    HostUnreachable,    // the host's network is there, the host did not answer it
    PortClosed,         // the host answered that nothing receives on the port
    Filtered,           // a firewall on the way said it refuses the datagram
    FilteredHere,       // this computer's firewall keeps it from leaving
    NotAcknowledgement, // the host sent back something that cannot be an acknowledgement
    NotSent,            // the datagram could not leave this computer
    NotReceivingHere,   // sent to this computer, whose port this copy could not take
    NotAnAddress,       // digits and dots, but not four decimal numbers from 0 to 255
    Ipv6Address,        // an IPv6 address, which this program does not speak
};

// Whether a failure says for certain that the message did not reach the program at that address
// (the network or the host refused it, or it never left), so that another address of the same
// name may be tried at once without delivering the message twice.
bool isDefiniteFailure(SendFailure failure);

// One address of a host that a send tried, and why it failed there (None where it succeeded).
struct SendAttempt {
    std::uint32_t address = 0;
    SendFailure failure = SendFailure::None;

    friend bool operator==(const SendAttempt &, const SendAttempt &) = default;
};
// Where a send went: the host's addresses in the resolver's order, those tried and those left.
struct SentTo {
    std::vector<SendAttempt> tried;
    std::vector<std::uint32_t> untried;

    friend bool operator==(const SentTo &, const SentTo &) = default;
};
