// SPDX-License-Identifier: GPL-3.0-or-later
#include "Message.h"

#include <algorithm>
#include <array>

// Builds and takes apart the datagram, and decides which incoming ones acknowledge a message.
// Taking the first byte off is done in one place, so display and matching agree on where the body
// starts. Matching needs both an equal body and an acceptable source.
QByteArray buildDatagram(int priorityIndex, QByteArrayView body)
{
    return QByteArray::number(priorityIndex).trimmed() + body.toByteArray();
}

bool isImmediate(QByteArrayView datagram)
{
    return !datagram.isEmpty() && datagram.front() == ImmediatePriority;
}

QByteArrayView messageBody(QByteArrayView datagram)
{
    // Slicing needs at least one byte, hence the test for empty.
    return datagram.isEmpty() ? datagram : datagram.sliced(1);
}

QByteArrayView shownBody(QByteArrayView datagram)
{
    const QByteArrayView body = messageBody(datagram);
    const qsizetype zero = body.indexOf('\0');
    return zero < 0 ? body : body.first(zero);
}

bool isFromTarget(const AcknowledgementTarget &target, std::uint32_t source)
{
    if (const auto &own = target.broadcastFromOwnAddresses)
        return std::find(own->begin(), own->end(), source) == own->end();
    // With no host address this is false for every source.
    return source == target.hostAddress;
}

bool isAcknowledgement(const AcknowledgementTarget &target, QByteArrayView datagram,
                       std::uint32_t source)
{
    return !datagram.isEmpty() && messageBody(datagram) == target.body &&
           isFromTarget(target, source);
}

bool isDefiniteFailure(SendFailure failure)
{
    // NoAnswer is left out: the message may have arrived and only its echo been lost.
    constexpr std::array definite{SendFailure::NetworkUnreachable, SendFailure::HostUnreachable,
                                  SendFailure::PortClosed,         SendFailure::Filtered,
                                  SendFailure::FilteredHere,       SendFailure::NotSent,
                                  SendFailure::NotReceivingHere};
    return std::find(definite.begin(), definite.end(), failure) != definite.end();
}
