// SPDX-License-Identifier: GPL-3.0-or-later
#include "LoopbackSettings.h"
#include "TakeNotice.h"
#include "windows/UDPDemo.h"

#include <QtTest>
#include <QtWidgets>
#include <array>
#include <poll.h>

namespace {

// A receiver on one loopback address and the port every recipient has, which echoes what it gets
// while the test says so. The peers live on 127.0.3.0/24, where no other test takes a port, so
// that the one port that all three need is free on each.
struct Peer {
    Peer(std::uint32_t address, std::uint16_t port) { error = socket.bind({address, port}).text(); }
    UdpSocket socket;
    QString error;
    bool answers = true;
    QList<QByteArray> got;
};

constexpr std::uint32_t loopback(int last)
{
    return 0x7f000300u | std::uint32_t(last);
}

} // namespace

class RecipientsWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void hostBoxNamesSeveralRecipients_data();
    void hostBoxNamesSeveralRecipients();
    void oneNoticeTellsEachFailureAndHowManyAcknowledged();
    void refusedOnceBeforeAnythingIsSent_data();
    void refusedOnceBeforeAnythingIsSent();
    void atMost256Recipients();
    void closingWhileRecipientsAreAwaited();
    void manyToOneReceiverWaitForItsBoundRatherThanGoUnanswered();

private:
    void makeSender(std::uint16_t remotePort,
                    std::chrono::milliseconds timeout = std::chrono::milliseconds(400));
    void send(const QString &host, const QString &message)
    {
        sender->findChild<QComboBox *>("ComboBox1")->setEditText(host);
        sender->findChild<QPlainTextEdit *>("Memo1")->setPlainText(message);
        QTest::mouseClick(sender->findChild<QPushButton *>("Button1"), Qt::LeftButton);
    }
    QString waitingLine() const
    {
        auto *line = sender->findChild<QLabel *>("WaitingLine");
        return line->isVisibleTo(sender.get()) ? line->text() : QString();
    }
    // What reached the peers so far, each answering if it does.
    void serve();
    // The text of the notice shown next, serving the peers meanwhile, and closing it.
    QString takeNotice(int waitMs = 3000);
    QStringList hostList() const
    {
        QStringList items;
        auto *hosts = sender->findChild<QComboBox *>("ComboBox1");
        for (int i = 0; i < hosts->count(); ++i)
            items << hosts->itemText(i);
        return items;
    }

    QTemporaryDir directory;
    std::uint16_t port = 0;
    std::vector<std::unique_ptr<Peer>> peers; // at 127.0.3.1, .2 and .3
    std::unique_ptr<TForm1> sender;
};

void RecipientsWindowTest::init()
{
    // A port free on 127.0.3.1 is taken on .2 and .3 as well, unless another program holds it
    // on every address: then another port.
    for (int attempt = 0; attempt < 20; ++attempt) {
        peers.clear();
        peers.push_back(std::make_unique<Peer>(loopback(1), 0));
        port = peers.front()->socket.localEndpoint().port;
        for (int last : {2, 3})
            peers.push_back(std::make_unique<Peer>(loopback(last), port));
        if (std::all_of(peers.begin(), peers.end(),
                        [](const auto &peer) { return peer->error.isEmpty(); }))
            break;
    }
    for (const auto &peer : peers)
        QCOMPARE(peer->error, QString());
    makeSender(port);
}

void RecipientsWindowTest::cleanup()
{
    sender.reset();
    peers.clear();
}

void RecipientsWindowTest::makeSender(std::uint16_t remotePort, std::chrono::milliseconds timeout)
{
    TForm1Settings settings = loopbackSettings(directory.filePath("sender.dat"));
    settings.remotePort = remotePort;
    settings.receiveTimeout = timeout;
    settings.hostLookup = [](const QString &name) -> std::vector<std::uint32_t> {
        if (name.compare(QLatin1String("peer-c"), Qt::CaseInsensitive) == 0)
            return {loopback(3)};
        if (name.startsWith(QLatin1String("alias-"))) // one computer by many names
            return {loopback(4)};
        return {};
    };
    sender = std::make_unique<TForm1>(std::move(settings));
    sender->show();
}

void RecipientsWindowTest::serve()
{
    for (const auto &peer : peers) {
        pollfd watched{peer->socket.descriptor(), POLLIN, 0};
        while (::poll(&watched, 1, 0) == 1) {
            std::array<char, 9000> buffer;
            const UdpSocket::Received received = peer->socket.receive(buffer);
            const QByteArray bytes(buffer.data(), qsizetype(received.length));
            peer->got << bytes;
            if (peer->answers)
                peer->socket.sendTo(received.peer, bytes);
        }
    }
}

QString RecipientsWindowTest::takeNotice(int waitMs)
{
    return ::takeNotice(sender->notices(), waitMs, [this] { serve(); });
}

void RecipientsWindowTest::hostBoxNamesSeveralRecipients_data()
{
    QTest::addColumn<QString>("hostText");
    QTest::addColumn<QList<int>>("reached"); // how many datagrams each peer got
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QStringList>("added"); // to the host box's list
    QTest::newRow("both separators, blanks around")
        << " 127.0.3.1;127.0.3.2 ,  peer-c " << QList<int>{1, 1, 1}
        << "Send To 127.0.3.1; 127.0.3.2; peer-c Success"
        << QStringList{"127.0.3.1", "127.0.3.2", "peer-c"};
    QTest::newRow("empty entries and repeats name nobody more")
        << ";127.0.3.2;; PEER-C,127.0.3.2 ,peer-c;" << QList<int>{0, 1, 1}
        << "Send To 127.0.3.2; PEER-C Success" << QStringList{"127.0.3.2", "PEER-C"};
    QTest::newRow("one host with a separator")
        << "127.0.3.3 ;" << QList<int>{0, 0, 1} << "Send To 127.0.3.3 Success"
        << QStringList{"127.0.3.3"};
}

void RecipientsWindowTest::hostBoxNamesSeveralRecipients()
{
    QFETCH(QString, hostText);
    QFETCH(QList<int>, reached);
    QFETCH(QString, notice);
    QFETCH(QStringList, added);
    send(hostText, "to all of you");
    QCOMPARE(takeNotice(), notice);
    QTest::qWait(100); // nothing more arrives
    serve();
    for (std::size_t i = 0; i < peers.size(); ++i) {
        QCOMPARE(peers[i]->got.size(), reached[qsizetype(i)]);
        // Each one exactly the datagram that a send to it alone gives.
        for (const QByteArray &datagram : peers[i]->got)
            QCOMPARE(datagram, QByteArray("0to all of you"));
    }
    QStringList expected = added;
    expected << "255.255.255.255";
    expected.sort(Qt::CaseInsensitive);
    QCOMPARE(hostList(), expected);
    QCOMPARE(waitingLine(), "");
}

void RecipientsWindowTest::oneNoticeTellsEachFailureAndHowManyAcknowledged()
{
    // 127.0.3.1 answers, .2 stays silent, nothing holds the port on .4 and .5 (the kernel
    // refuses at once), and one name is unknown.
    peers[1]->answers = false;
    send("127.0.3.1; 127.0.3.2; 127.0.3.4; 127.0.3.5; nowhere", "are you there?");
    QCOMPARE(waitingLine(), "Waiting for 5 computers...");
    send("127.0.3.3", "and you?");
    QCOMPARE(waitingLine(), "Waiting for 127.0.3.3 and 1 more...");
    QCOMPARE(takeNotice(), "Send To 127.0.3.3 Success");
    const QString notice = takeNotice();
    const QString closed = QString("Nothing receives on UDP port %1 there. Check that "
                                   "Quillbeacon runs there and that its firewall lets it in:")
                               .arg(port);
    // The firewall's commands once, at the end, however many needed them.
    QCOMPARE(notice.split("\r\n"),
             (QStringList{"Acknowledged by 1 of the 5 computers.", "Send To 127.0.3.2 Fail !",
                          "No answer within 0.4 seconds.", "Send To 127.0.3.4 Fail !", closed,
                          "Send To 127.0.3.5 Fail !", closed, "Send To nowhere Fail !",
                          "The name was not found.", "sudo ufw allow Quillbeacon", "or",
                          "sudo firewall-cmd --permanent --add-service=quillbeacon",
                          "sudo firewall-cmd --reload"}));
    QCOMPARE(waitingLine(), "");
    QCOMPARE(hostList(), (QStringList{"127.0.3.1", "127.0.3.3", "255.255.255.255"}));
    QVERIFY(!QApplication::overrideCursor());
}

void RecipientsWindowTest::refusedOnceBeforeAnythingIsSent_data()
{
    QTest::addColumn<QString>("hostText");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("notice");
    QStringList many;
    for (int i = 0; i < 257; ++i)
        many << QStringLiteral("127.0.1.%1").arg(i % 256) + (i == 256 ? ".x" : "");
    QTest::newRow("257 recipients")
        << "127.0.3.1; 127.0.3.2; " + many.join(',') << "hi"
        << "The message was not sent: the host box names 259 recipients, and a message goes to "
           "at most 256 at once.";
    QTest::newRow("too long, to three")
        << "127.0.3.1; 127.0.3.2; 127.0.3.3" << QString(8192, u'x')
        << "The message is too long to send: it takes 8192 bytes, and at most 8191 fit in one "
           "message.";
}

void RecipientsWindowTest::refusedOnceBeforeAnythingIsSent()
{
    QFETCH(QString, hostText);
    QFETCH(QString, message);
    QFETCH(QString, notice);
    send(hostText, message);
    QCOMPARE(takeNotice(300), notice);
    QCOMPARE(takeNotice(300), "(no notice)");
    serve();
    for (const auto &peer : peers)
        QCOMPARE(peer->got.size(), 0);
    QCOMPARE(waitingLine(), "");
}

void RecipientsWindowTest::atMost256Recipients()
{
    // A receiver on every loopback address of 127.0.1.0/24 that never answers.
    cleanup();
    UdpSocket everywhere;
    QCOMPARE(everywhere.bind({AnyIpv4Address, 0}).text(), QString());
    makeSender(everywhere.localEndpoint().port);
    QStringList hosts;
    for (int i = 0; i < 256; ++i)
        hosts << QStringLiteral("127.0.1.%1").arg(i);
    send(hosts.join(';'), "to 256");
    QCOMPARE(waitingLine(), "Waiting for 256 computers...");
    int got = 0;
    QElapsedTimer waited;
    waited.start();
    std::array<char, 100> buffer;
    while (got < 256 && waited.elapsed() < 3000) {
        QCoreApplication::processEvents();
        while (everywhere.receive(buffer).status == UdpSocket::Received::Status::Datagram)
            ++got;
    }
    QCOMPARE(got, 256);
    const QString notice = takeNotice(5000);
    QVERIFY2(notice.startsWith("Acknowledged by 0 of the 256 computers.\r\nSend To 127.0.1.0 Fail "
                               "!\r\nNo answer within 0.4 seconds.\r\n"),
             qPrintable(notice.left(200)));
    QCOMPARE(notice.count("Fail !"), 256);
}

// The window goes, and the program with it, while sends wait and more are still to be sent: nothing
// of the press may outlive it (the sanitizers' build runs this too).
void RecipientsWindowTest::closingWhileRecipientsAreAwaited()
{
    for (const auto &peer : peers)
        peer->answers = false;
    QStringList hosts{"127.0.3.1", "127.0.3.2", "127.0.3.3", "peer-c"};
    for (int i = 0; i < 100; ++i)
        hosts << QStringLiteral("127.0.2.%1").arg(i);
    send(hosts.join(u','), "going");
    QCOMPARE(waitingLine(), "Waiting for 104 computers...");
    sender.reset();
    QTest::qWait(600); // past the time-out of what was sent and the pace of what was not
    serve();
    for (const auto &peer : peers)
        QVERIFY(peer->got.size() <= 1);
}

// A copy answers one address and port at most 8 times in a burst (each within 2.5 s of the one
// before). Ten names of one computer in one press, then twelve presses to it at once: each must
// still be answered, the ninth and later once the burst is over.
void RecipientsWindowTest::manyToOneReceiverWaitForItsBoundRatherThanGoUnanswered()
{
    cleanup();
    TForm1Settings settings = loopbackSettings(directory.filePath("receiver.dat"));
    settings.serverBinding = {loopback(4), 0};
    TForm1 receiver(std::move(settings));
    QVERIFY(receiver.udpServer().isActive());
    // Every send here is answered: a longer wait only keeps a busy machine (the sanitizers, a
    // loaded run) from taking a late answer for none.
    makeSender(receiver.udpServer().localEndpoint().port, std::chrono::seconds(3));
    sender->findChild<QRadioButton *>("RadioGroup1Item1")->setChecked(true);

    QStringList aliases;
    for (int i = 0; i < 10; ++i)
        aliases << QStringLiteral("alias-%1").arg(i);
    QElapsedTimer took;
    took.start();
    send(aliases.join(u';'), "to one by ten names");
    QCOMPARE(takeNotice(6000), "Send To " + aliases.join("; ") + " Success");
    QVERIFY(took.elapsed() >= 2500); // the last two waited for the burst to end

    for (int i = 0; i < 12; ++i)
        send("127.0.3.4", QStringLiteral("press %1").arg(i));
    for (int i = 0; i < 12; ++i)
        QCOMPARE(takeNotice(8000), "Send To 127.0.3.4 Success");
    QTRY_COMPARE(receiver.log().rowCount(), 22);
}

QTEST_MAIN(RecipientsWindowTest)
#include "RecipientsWindowTest.moc"
