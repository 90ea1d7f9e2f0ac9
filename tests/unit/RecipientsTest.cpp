// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Delivery.h"
#include "model/Recipients.h"
#include "model/Sender.h"
#include "platform/net/EchoLoopGuard.h"
#include "platform/net/UdpServer.h"

#include <QRandomGenerator>
#include <QtTest>
#include <array>
#include <chrono>
#include <thread>
#include <map>

class RecipientsTest : public QObject {
    Q_OBJECT
private slots:
    void hostTextsSplitIntoDistinctHosts();
    void everySendThatEndsAtOnceIsCountedOnceAndTheDeliveryEndsOnce();
    void aBroadcastCountsEachOtherComputerOnceUntilItsTimeIsUp();
    void theNinthSendOfABurstWaitsUntilTheReceiverAnswersAgain();
};

namespace {

constexpr std::uint32_t loopback(int last)
{
    return 0x7f000000u | std::uint32_t(last);
}

// This machine's address as the window would give it: none of the recipients'.
constexpr std::uint32_t OtherComputer = 0x0a090807; // 10.9.8.7

} // namespace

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
    QCOMPARE(client.error().text(), QString());
    Sender sender(client, 9, std::chrono::milliseconds(1000), HostLookup(),
                  [] { return InterfaceAddresses{{LoopbackIpv4Address}, {}}; });
    QStringList hosts;
    for (int i = 1; i <= 40; ++i) // more than one turn's sends
        hosts << QStringLiteral("127.0.0.%1").arg(i);
    auto *delivery = new Delivery(sender, client, hostTextOf(hosts), hosts, "1hi", OtherComputer,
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

// 127.0.0.255 stands for a network's broadcast address, 127.0.0.1 for this machine's own.
void RecipientsTest::aBroadcastCountsEachOtherComputerOnceUntilItsTimeIsUp()
{
    UdpSocket everyone; // what the broadcast reaches
    QCOMPARE(everyone.bind({AnyIpv4Address, 0}).text(), QString());
    const auto interfaces = [] { return InterfaceAddresses{{loopback(1)}, {loopback(255)}}; };
    UdpClient client({LoopbackIpv4Address, 0});
    Sender sender(client, everyone.localEndpoint().port, std::chrono::milliseconds(5000),
                  HostLookup(), interfaces);
    sender.setOwnListenerActive(true);
    Delivery delivery(sender, client, "127.0.0.255", {"127.0.0.255"}, "1hi", OtherComputer,
                      interfaces);
    QSignalSpy finished(&delivery, &Delivery::finished);
    delivery.start();
    std::array<char, 100> buffer;
    UdpSocket::Received sent;
    QVERIFY(QTest::qWaitFor([&] {
        sent = everyone.receive(buffer);
        return sent.status == UdpSocket::Received::Status::Datagram;
    }));

    std::map<int, UdpSocket> computers;
    for (int last : {1, 2, 3, 4, 5})
        QCOMPARE(computers[last].bind({loopback(last), 0}).text(), QString());
    const auto answer = [&](int last, const QByteArray &bytes) {
        QVERIFY(computers[last].sendTo(sent.peer, bytes));
    };
    QElapsedTimer since;
    since.start();
    answer(2, "1hi");    // the first: "Success", and the count begins
    answer(3, "0hi");    // the priority is not compared
    answer(3, "1hi");    // one computer twice
    answer(4, "1other"); // not the message
    answer(1, "1hi");    // this machine's own listener: no other computer
    QTest::qWait(1000);
    QVERIFY(finished.isEmpty());
    answer(4, "1hi"); // late, but within the count
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 3000);
    QVERIFY(since.elapsed() >= 1900); // counted for two seconds after the first
    answer(5, "1hi"); // after the notice: not counted
    QTest::qWait(100);
    QCOMPARE(delivery.broadcastAnswers().value_or(-1), 3);
    QCOMPARE(deliveryNoticeText(delivery.hostText(), delivery.outcomes(),
                                delivery.broadcastAnswers(), std::chrono::milliseconds(5000), 7),
             "Send To 127.0.0.255 Success\r\nanswered by 3 computers");
    QCOMPARE(deliveryNoticeText("255.255.255.255", {{"255.255.255.255"}}, 1,
                                std::chrono::milliseconds(5000), 7),
             "Send To 255.255.255.255 Success\r\nanswered by 1 computer");
}

// The receiver answers one address and port at most EchoLoopGuard::MaxAnswers times in a burst,
// and the sender holds back the next until that burst is over. Held back by a coarse timer, which
// Qt may fire up to a twentieth of its interval early, it went out up to 130 ms too soon wherever
// the wait ended just past a whole second, and the receiver left it unanswered. The eighth is
// sent where its successor's wait ends 112 ms past one.
void RecipientsTest::theNinthSendOfABurstWaitsUntilTheReceiverAnswersAgain()
{
    UdpServer receiver({loopback(7), 0});
    QCOMPARE(receiver.activate().text(), QString());
    UdpClient client({LoopbackIpv4Address, 0});
    const auto interfaces = [] { return InterfaceAddresses{{loopback(1)}, {}}; };
    Sender sender(client, receiver.localEndpoint().port, std::chrono::milliseconds(1000),
                  HostLookup(), interfaces);
    sender.setOwnListenerActive(true);
    std::vector<SendFailure> outcomes;
    const auto send = [&] {
        sender.send("127.0.0.7", "1again", OtherComputer,
                    [&outcomes](SendFailure failure, const SentTo &) {
                        outcomes.push_back(failure);
                    });
    };
    for (unsigned i = 1; i < EchoLoopGuard::MaxAnswers; ++i)
        send();
    QTRY_COMPARE(outcomes.size(), std::size_t(EchoLoopGuard::MaxAnswers - 1));
    using namespace std::chrono;
    const auto msecsIntoSecond =
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() % 1000;
    std::this_thread::sleep_for(milliseconds((1512 - msecsIntoSecond) % 1000));
    send(); // the eighth, answered at once
    send(); // the ninth, held back by about 2.6 s
    QTRY_COMPARE_WITH_TIMEOUT(outcomes.size(), std::size_t(EchoLoopGuard::MaxAnswers + 1), 6000);
    QCOMPARE(outcomes, std::vector<SendFailure>(EchoLoopGuard::MaxAnswers + 1, SendFailure::None));
}

QTEST_MAIN(RecipientsTest)
#include "RecipientsTest.moc"

