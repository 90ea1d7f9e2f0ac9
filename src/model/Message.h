#pragma once

// The wire format: a message is one UDP datagram of at most MaxDatagramSize bytes, a priority digit
// ("0" Immediately, "1" Normal) followed by the body's bytes; its acknowledgement is the same
// datagram echoed byte for byte. The texts that a message becomes on the screen are in
// MessageText.h.

#include "platform/UdpSocket.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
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
    QString hostText;
    std::optional<std::uint32_t> hostAddress; // the host text looked up
    QByteArray body;
    // Set for a broadcast: then an echo from any address but these counts.
    std::optional<std::vector<std::uint32_t>> broadcastFromOwnAddresses;
};
// Whether `source` is where the target's acknowledgement may come from.
bool isFromTarget(const AcknowledgementTarget &target, std::uint32_t source);
bool isAcknowledgement(const AcknowledgementTarget &target, QByteArrayView datagram,
                       std::uint32_t source);
