// SPDX-License-Identifier: GPL-3.0-or-later
#include "Recipients.h"

#include "MessageText.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <algorithm>

QStringList recipientHosts(const QString &hostText)
{
    static const QRegularExpression separator(QStringLiteral("[;,]"));
    QStringList hosts;
    for (const QString &entry : hostText.split(separator)) {
        const QString host = entry.trimmed();
        if (!host.isEmpty() && !hosts.contains(host, Qt::CaseInsensitive))
            hosts << host;
    }
    return hosts;
}

bool isOneRecipient(const QString &host)
{
    return recipientHosts(host) == QStringList{host};
}

QString hostTextOf(const QStringList &hosts)
{
    return hosts.join(QStringLiteral("; "));
}

QString tooManyRecipientsText(int count)
{
    //: %n is how many recipients the host box names; %1 the most a message may go to.
    return QCoreApplication::translate("Recipients",
                                       "The message was not sent: the host box names %n "
                                       "recipients, and a message goes to at most %1 at once.",
                                       nullptr, count)
        .arg(MaxRecipients);
}

namespace {

// A count of computers. Both English forms are written out, so that the program reads right in
// English without a catalog of its own; a language with other plural forms gives them for each.
QString computersText(const char *one, const char *many, int count)
{
    return QCoreApplication::translate("Recipients", count == 1 ? one : many, nullptr, count);
}

} // namespace

QString awaitedRecipientsText(int count)
{
    //: In "Waiting for 3 computers...": the recipients of one press of Send not yet heard of.
    return computersText(QT_TRANSLATE_N_NOOP("Recipients", "%n computer"),
                         //: In "Waiting for 3 computers...": the recipients of one press of Send
                         //: not yet heard of.
                         QT_TRANSLATE_N_NOOP("Recipients", "%n computers"), count);
}

QString deliveryNoticeText(const QString &hostText, const std::vector<RecipientOutcome> &outcomes,
                           std::optional<int> broadcastAnswers, std::chrono::milliseconds timeout,
                           std::uint16_t port)
{
    const auto failed = std::count_if(outcomes.begin(), outcomes.end(), [](const auto &outcome) {
        return outcome.failure != SendFailure::None;
    });
    if (outcomes.size() == 1 && failed == 1)
        return sendFailedText(outcomes.front().host, outcomes.front().failure, timeout, port,
                              outcomes.front().sentTo);
    if (failed == 0) {
        const QString host = outcomes.size() == 1 ? outcomes.front().host : hostText;
        //: The notice of a message that arrived; %1 is the host as the user typed it.
        QString text = QCoreApplication::translate("Recipients", "Send To %1 Success").arg(host);
        if (broadcastAnswers)
            text += QStringLiteral("\r\n") +
                    //: The second line of a broadcast's success: how many computers answered it.
                    computersText(QT_TRANSLATE_N_NOOP("Recipients", "answered by %n computer"),
                                  //: The second line of a broadcast's success: how many computers
                                  //: answered it.
                                  QT_TRANSLATE_N_NOOP("Recipients", "answered by %n computers"),
                                  *broadcastAnswers);
        return text;
    }
    //: The first line of the notice of a message to several recipients of which some failed:
    //: %n of them acknowledged it, out of %1. The failures follow, each on its own lines.
    QString text = QCoreApplication::translate("Recipients", "Acknowledged by %n of the %1.",
                                               nullptr, int(outcomes.size() - failed))
                       .arg(awaitedRecipientsText(int(outcomes.size())));
    // The firewall's commands once, after every failure, however many needed them.
    const QString commands = QStringLiteral("\r\n") + letInCommands();
    bool letIn = false;
    for (const RecipientOutcome &outcome : outcomes) {
        if (outcome.failure == SendFailure::None)
            continue;
        QString failure =
            sendFailedText(outcome.host, outcome.failure, timeout, port, outcome.sentTo);
        if (failure.endsWith(commands)) {
            failure.chop(commands.size());
            letIn = true;
        }
        text += QStringLiteral("\r\n") + failure;
    }
    if (letIn)
        text += commands;
    return text;
}
