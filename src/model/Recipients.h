// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Several recipients in one host box: names and addresses separated by ";" or ",", and what one
// press of Send to them comes to, in one notice.

#include "Message.h"

#include <QString>
#include <QStringList>
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

// A message goes to at most this many recipients at once.
inline constexpr int MaxRecipients = 256;

// The hosts that a host text names, in order, each once (letter case ignored), without the
// blanks around them; empty entries name nobody.
QStringList recipientHosts(const QString &hostText);
// Whether `host`, written in a host text as it is, names exactly that one host.
bool isOneRecipient(const QString &host);
// The host text that names `hosts`, as the picker writes it.
QString hostTextOf(const QStringList &hosts);

// Said instead of sending to more than MaxRecipients.
QString tooManyRecipientsText(int count);
// The waiting line's word for a press of Send whose recipients are still awaited.
QString awaitedRecipientsText(int count);

// What became of the message to one recipient.
struct RecipientOutcome {
    QString host;
    SendFailure failure = SendFailure::None;
    SentTo sentTo{}; // the recipient's addresses tried
};

// The notice that ends a press of Send. To one recipient: "Send To HOST Success", with the count
// of computers that answered a broadcast on a second line, or its failure with the reason. To
// several: the same success when every one acknowledged, otherwise how many did and, for each one
// that failed, its failure with the reason. `timeout` is how long a send waits; `port` where it
// was sent.
QString deliveryNoticeText(const QString &hostText, const std::vector<RecipientOutcome> &outcomes,
                           std::optional<int> broadcastAnswers, std::chrono::milliseconds timeout,
                           std::uint16_t port);
