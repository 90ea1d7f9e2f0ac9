#include "model/Delivery.h"
#include "model/Recipients.h"

#include <QRandomGenerator>
#include <QtTest>

class RecipientsTest : public QObject {
    Q_OBJECT
private slots:
    void hostTextsSplitIntoDistinctHosts();
    void everySendThatEndsAtOnceIsCountedOnceAndTheDeliveryEndsOnce();
};

// Whatever the text, its hosts are distinct (letter case ignored), none empty, none with blanks
// around it or a separator inside, in the order first named; and written back as the picker writes
// them, they are the same hosts again.
void RecipientsTest::hostTextsSplitIntoDistinctHosts()
{
    QCOMPARE(recipientHosts(" a;B ,,b; c\t,A "), (QStringList{"a", "B", "c"}));
    QCOMPARE(recipientHosts(" ;, "), QStringList{});
    QRandomGenerator random(32);
    const QString alphabet = QStringLiteral(";, \taAbB.1");
    for (int round = 0; round < 20000; ++round) {
        QString text;
        for (int i = int(random.bounded(24)); i > 0; --i)
            text += alphabet[int(random.bounded(int(alphabet.size())))];
        const QStringList hosts = recipientHosts(text);
        for (qsizetype i = 0; i < hosts.size(); ++i) {
            const QString &host = hosts[i];
            QVERIFY2(!host.isEmpty() && host == host.trimmed() && !host.contains(u';') &&
                         !host.contains(u','),
                     qPrintable(text));
            QVERIFY2(hosts.indexOf(QRegularExpression(
                         QRegularExpression::escape(host),
                         QRegularExpression::CaseInsensitiveOption)) == i,
                     qPrintable(text));
        }
        QCOMPARE(recipientHosts(hostTextOf(hosts)), hosts);
    }
}

// While this copy does not receive, a message to any address of this machine fails inside the
// call that sends it: the last of them ends the delivery in the middle of its sending.
void RecipientsTest::everySendThatEndsAtOnceIsCountedOnceAndTheDeliveryEndsOnce()
{
    UdpClient client({LoopbackIpv4Address, 0});
    QCOMPARE(client.error(), QString());
    Sender sender(client, 9, std::chrono::milliseconds(1000), HostLookup(),
                  [] { return InterfaceAddresses{{LoopbackIpv4Address}, {}}; });
    QStringList hosts;
    for (int i = 1; i <= 40; ++i) // more than one turn's sends
        hosts << QStringLiteral("127.0.0.%1").arg(i);
    auto *delivery = new Delivery(sender, client, hostTextOf(hosts), hosts, "1hi", "10.9.8.7",
                                  [] { return InterfaceAddresses{{LoopbackIpv4Address}, {}}; });
    QSignalSpy finished(delivery, &Delivery::finished);
    std::vector<RecipientOutcome> outcomes;
    connect(delivery, &Delivery::finished, this,
            [&outcomes, delivery] { outcomes = delivery->outcomes(); });
    // The window lets the delivery go when it ends; deleted at once, nothing may touch it after.
    connect(delivery, &Delivery::finished, delivery, [delivery] { delete delivery; });
    delivery->start();
    QTRY_COMPARE(finished.size(), 1);
    QTest::qWait(50);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(outcomes.size(), std::size_t(40));
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        QCOMPARE(outcomes[i].host, hosts[qsizetype(i)]);
        QCOMPARE(outcomes[i].failure, SendFailure::NotReceivingHere);
    }
    QCOMPARE(sender.waitingCount(), 0);
}

QTEST_MAIN(RecipientsTest)
#include "RecipientsTest.moc"
