// SPDX-License-Identifier: GPL-3.0-or-later
#include "InLocale.h"
#include "LoopbackPeer.h"
#include "LoopbackSettings.h"
#include "TakeNotice.h"
#include "windows/UDPDemo.h"

#include <QtTest>
#include <QtWidgets>
#include <map>
#include <optional>

// Drives the sending side of a window through its widgets and checks the notices, the waiting
// line, the host list and the bytes that leave, all over loopback. A test points a sender window
// at one port and plays the other side with either a second window or a plain socket that it reads
// and answers by hand. An echo of the same bytes acknowledges a send, except one to the window's
// own address. Many waits are chosen around the 400 ms time-out set in makeSender: 300 ms is too
// short for it to pass, 2000 ms is ample. QtTest runs cleanup after each test and data row, so
// each starts without windows.
class SendWindowTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void sendsToAPeerAndRemembersIt_data();
    void sendsToAPeerAndRemembersIt();
    void unknownNameFailsAtOnce();
    void addressFormsGoWhereTheySayOrNowhere();
    void aNameTriesItsNextAddressAtOnceAfterARefusal();
    void closedPortFailsAtOnceWithWhatToCheck();
    void waitingLineNamesTheNewestUnfinishedSend();
    void timesOutWhenNothingAnswers();
    void strangersCannotKeepASendWaiting();
    void eachWaitingSendGetsItsOwnAcknowledgement();
    void datagramsThatCannotBeAcknowledgementsEndOnlyTheirHostsNewestWait();
    void sendToOwnAddressCountsOnlyWhatTheOwnListenerLogged();
    void hostListIgnoresLetterCaseAndStaysSorted();
    void datagramIsPriorityAndMessageField();
    void tooLongMessageIsNotSent();
    void textTheLocaleCannotCarryIsNotSent_data();
    void textTheLocaleCannotCarryIsNotSent();

private:
    // Its listener on `serverBinding` if given, else on an ephemeral port.
    TForm1 &makeSender(std::uint16_t remotePort, std::optional<Ipv4Endpoint> serverBinding = {});
    // The receiver must exist before the sender, because its port, known only once it listens, is
    // what makeSender needs as the remote port.
    TForm1 &makeReceiver();
    void setHost(const QString &text) { child<QComboBox>("ComboBox1")->setEditText(text); }
    void setMessage(const QString &text) { child<QPlainTextEdit>("Memo1")->setPlainText(text); }
    // Returns without waiting for an outcome, so a test can look at the waiting state, or press
    // again, before the answer is read.
    void pressSend() { QTest::mouseClick(child<QPushButton>("Button1"), Qt::LeftButton); }
    void send(const QString &host, const QString &message)
    {
        setHost(host);
        setMessage(message);
        pressSend();
    }
    // Empty when the label is hidden, so comparing with "" checks that nothing is announced.
    // isVisibleTo asks about the label relative to the window and does not depend on the window
    // itself being on screen.
    QString waitingLine() const
    {
        auto *line = child<QLabel>("WaitingLine");
        return line->isVisibleTo(sender.get()) ? line->text() : QString();
    }
    // The text of the notice shown now, closing it.
    QString takeNotice(int waitMs = 3000);
    // Finds a widget by its object name. An unknown name gives null, which the callers here use at
    // once, so renaming a widget in the window means renaming it here too.
    template <typename T> T *child(const char *name) const
    {
        return sender->findChild<T *>(QLatin1String(name));
    }

    // Declared ahead of the windows because members are destroyed in reverse order: the directory
    // with their files then outlives them.
    QTemporaryDir directory;
    std::unique_ptr<TForm1> receiver;
    std::unique_ptr<TForm1> sender;
};

// Replaces any earlier sender by a window that sends to `remotePort`, and returns once the window
// knows its own address or two seconds have gone by. A refresh that never comes does not fail the
// test here.
TForm1 &SendWindowTest::makeSender(std::uint16_t remotePort,
                                   std::optional<Ipv4Endpoint> serverBinding)
{
    TForm1Settings settings = loopbackSettings(directory.filePath("sender.dat"));
    if (serverBinding)
        settings.serverBinding = *serverBinding;
    settings.remotePort = remotePort;
    // Long enough for a loopback echo and short enough to wait out. The notices print it as "0.4
    // seconds", so changing it changes the expected texts and the 300 ms waits that rely on being
    // shorter.
    settings.receiveTimeout = std::chrono::milliseconds(400);
    settings.addressSource = [] {
        return QStringLiteral("127.0.0.5");
    };
    // Names come from the test, never from the machine's resolver.
    settings.hostLookup = [](const QString &name) -> std::vector<std::uint32_t> {
        static const std::map<QString, std::vector<std::uint32_t>> known{
            {"peer-b", {0x7f000001}},
            {"PEER-B", {0x7f000001}},
            {"myself", {0x7f000005}},
            // Nothing receives on the first: it refuses at once, and the second is tried.
            {"two-addresses", {0x7f000009, 0x7f000001}},
            {"refusing-twice", {0x7f000009, 0x7f00000a}}};
        if (name == "refusing-300") { // a name server's answer of hundreds
            std::vector<std::uint32_t> many;
            for (std::uint32_t i = 0; i < 300; ++i)
                many.push_back(0x7f000100 + i);
            return many;
        }
        const auto found = known.find(name);
        // An empty list is how the lookup says that a name is unknown.
        return found == known.end() ? std::vector<std::uint32_t>{} : found->second;
    };
    sender = std::make_unique<TForm1>(std::move(settings));
    sender->show();
    // Sends made before the first refresh meet an empty current address.
    [[maybe_unused]] const bool refreshed =
        QTest::qWaitFor([&] { return !sender->ipWatch().CurrentIP().isEmpty(); }, 2000);
    return *sender;
}

TForm1 &SendWindowTest::makeReceiver()
{
    // Uses a data file other than the sender's, since both windows are open at the same time.
    receiver = std::make_unique<TForm1>(loopbackSettings(directory.filePath("receiver.dat")));
    return *receiver;
}

QString SendWindowTest::takeNotice(int waitMs)
{
    return ::takeNotice(sender->notices(), waitMs);
}

// Also called inside tests that need a second window. Resetting a pointer that is already null
// does nothing, so the extra run by QtTest afterwards does no harm.
void SendWindowTest::cleanup()
{
    sender.reset();
    receiver.reset();
}

// The two spellings of localhost are missing from makeSender's lookup table, so these rows succeed
// only if the window resolves that name by itself, whatever its letter case.
void SendWindowTest::sendsToAPeerAndRemembersIt_data()
{
    QTest::addColumn<QString>("host");
    QTest::newRow("dotted") << "127.0.0.1";
    QTest::newRow("LOCALHOST") << "LOCALHOST";
    QTest::newRow("Localhost") << "Localhost";
    QTest::newRow("a name") << "peer-b";
}

// One full round trip: the receiver window logs the datagram and echoes it, and the echo turns
// into the success notice. Both windows run in this thread, so the receiver gets its turn only
// while takeNotice waits.
void SendWindowTest::sendsToAPeerAndRemembersIt()
{
    QFETCH(QString, host);
    makeReceiver();
    makeSender(receiver->udpServer().localEndpoint().port);
    send(host, "hi there");
    // The override cursor marks a send in progress. It has to be there straight after the press
    // and gone once the notice has come.
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(takeNotice(), "Send To " + host + " Success");
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(sender->messageSender().waitingCount(), 0);

    QCOMPARE(receiver->log().rowCount(), 1);
    // The leading 0 is the priority, sent as a digit in front of the text; no radio button was
    // chosen here.
    QCOMPARE(receiver->log().entry(0).datagram, QByteArray("0hi there"));
    auto *hosts = child<QComboBox>("ComboBox1");
    // Matched with letter case, because the list has to keep the host as it was typed.
    QVERIFY(hosts->findText(host, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0);
}

void SendWindowTest::unknownNameFailsAtOnce()
{
    // The port does not matter: the name yields no address, so there is nowhere to send to.
    makeSender(9);
    setHost("nowhere");
    pressSend();
    // The wait is shorter than the 400 ms time-out, so the notice can only come from the failed
    // lookup.
    QCOMPARE(takeNotice(300), "Send To nowhere Fail !\r\nThe name was not found.");
    QVERIFY(!QApplication::overrideCursor());
    // A host that failed is not added to the list.
    QCOMPARE(child<QComboBox>("ComboBox1")->findText("nowhere"), -1);
}

void SendWindowTest::addressFormsGoWhereTheySayOrNowhere()
{
    makeReceiver();
    makeSender(receiver->udpServer().localEndpoint().port);
    // Decimal whatever its zeros; remembered as typed.
    send("127.000.000.001", "zeros");
    QCOMPARE(takeNotice(), "Send To 127.000.000.001 Success");
    QCOMPARE(receiver->log().rowCount(), 1);
    QVERIFY(child<QComboBox>("ComboBox1")->findText("127.000.000.001") >= 0);
    // The forms a lookup would read as another address, and IPv6, leave nothing.
    for (const char *refused : {"0x7f000001", "127.1", "2130706433", "::1", "[::1]"}) {
        send(refused, "refused");
        const QString notice = takeNotice(300);
        QCOMPARE(notice.section("\r\n", 0, 0), QString("Send To %1 Fail !").arg(refused));
        // A colon or bracket in front tells the IPv6 forms from the rest, and each group has its
        // own explanation in the notice.
        QVERIFY2(notice.contains(QLatin1String(refused[0] == ':' || refused[0] == '['
                                                   ? "IPv6 addresses are not supported"
                                                   : "four decimal numbers")),
                 qPrintable(notice));
    }
    // Gives a datagram that did leave time to arrive and be logged. Without the pause the count
    // below could pass too early.
    QTest::qWait(100);
    QCOMPARE(receiver->log().rowCount(), 1);
}

void SendWindowTest::aNameTriesItsNextAddressAtOnceAfterARefusal()
{
    makeReceiver();
    const std::uint16_t port = receiver->udpServer().localEndpoint().port;
    makeSender(port);
    // 127.0.0.9 refuses (nothing receives there): the second address takes it, well before the
    // time-out, and the message arrives once.
    QElapsedTimer took;
    took.start();
    send("two-addresses", "either");
    QCOMPARE(takeNotice(), "Send To two-addresses Success");
    // Below the time-out, which shows that the refusal itself moved the send on to the second
    // address and not a wait that ran out.
    QVERIFY(took.elapsed() < 400);
    QCOMPARE(receiver->log().rowCount(), 1);
    // Both refuse: each named with its reason.
    send("refusing-twice", "neither");
    // Two refusals in a row still have to end the send before the time-out could. The lines follow
    // the order in which the lookup gave the addresses.
    const QString notice = takeNotice(300);
    const QString closed = QString("Nothing receives on UDP port %1 there.").arg(port);
    QCOMPARE(notice.section("\r\n", 0, 0), "Send To refusing-twice Fail !");
    QVERIFY2(notice.section("\r\n", 1, 1).startsWith("Tried 127.0.0.9: " + closed),
             qPrintable(notice));
    QVERIFY2(notice.section("\r\n", 2, 2).startsWith("Tried 127.0.0.10: " + closed),
             qPrintable(notice));
    QCOMPARE(sender->messageSender().waitingCount(), 0);
    // However many addresses a name has, one press tries a few of them, and the notice says so
    // in as many lines.
    send("refusing-300", "nobody");
    const QStringList lines = takeNotice(2000).split("\r\n");
    QCOMPARE(lines.front(), "Send To refusing-300 Fail !");
    // One "Tried" line stands for one address, so their number shows how many of the 300 were
    // used.
    QCOMPARE(lines.filter(QRegularExpression("^Tried ")).size(),
             qsizetype(Sender::MaxAddressesPerName));
    // Keeps the notice short. With N as the maximum, the first line and N "Tried" lines leave room
    // for at most N - 2 others, so advice repeated under each address would break the limit.
    QVERIFY2(lines.size() < 2 * int(Sender::MaxAddressesPerName), qPrintable(lines.join('|')));
}

void SendWindowTest::closedPortFailsAtOnceWithWhatToCheck()
{
    // The peer holds its port on 127.0.0.1 only: to 127.0.0.2 the kernel answers "port
    // unreachable", and that refusal must end the send to 127.0.0.2 alone, also the send to
    // 127.0.0.1 that follows before the window has read the refusal.
    ManualPeer silent;
    const std::uint16_t port = silent.socket.localEndpoint().port;
    makeSender(port);
    send("127.0.0.2", "to nobody");
    send("127.0.0.1", "to the silent one");
    // Takes the datagram without answering, which shows that the second send did leave although a
    // refusal was pending on the way.
    QVERIFY(silent.next());
    const QString notice = takeNotice(300);
    QCOMPARE(notice.section("\r\n", 0, 0), "Send To 127.0.0.2 Fail !");
    QCOMPARE(notice.section("\r\n", 1),
             QString("Nothing receives on UDP port %1 there. Check that Quillbeacon runs there "
                     "and that its firewall lets it in:\r\nsudo ufw allow Quillbeacon\r\nor\r\n"
                     "sudo firewall-cmd --permanent --add-service=quillbeacon\r\n"
                     "sudo firewall-cmd --reload")
                 .arg(port));
    // The refusal ended one wait and left the other, which then runs into its own time-out below.
    QCOMPARE(sender->messageSender().waitingCount(), 1);
    QCOMPARE(waitingLine(), "Waiting for 127.0.0.1...");
    QCOMPARE(takeNotice(2000), "Send To 127.0.0.1 Fail !\r\nNo answer within 0.4 seconds.");
}

// Two sends are answered in reverse order, so the line has to go from one name to a name with a
// count, and then back to the older send.
void SendWindowTest::waitingLineNamesTheNewestUnfinishedSend()
{
    ManualPeer peer;
    makeSender(peer.socket.localEndpoint().port);
    QCOMPARE(waitingLine(), "");
    send("127.0.0.1", "first");
    // Keeps the bytes and the address they came from. Sending those bytes back to that address
    // later is the acknowledgement.
    const auto first = peer.next();
    QCOMPARE(waitingLine(), "Waiting for 127.0.0.1...");
    send("peer-b", "second");
    const auto second = peer.next();
    QVERIFY(first && second);
    QCOMPARE(waitingLine(), "Waiting for peer-b and 1 more...");
    // Answers the newer send first; the older one must then be named again, without a count.
    peer.socket.sendTo(second->from, second->bytes);
    QCOMPARE(takeNotice(), "Send To peer-b Success");
    QCOMPARE(waitingLine(), "Waiting for 127.0.0.1...");
    peer.socket.sendTo(first->from, first->bytes);
    QCOMPARE(takeNotice(), "Send To 127.0.0.1 Success");
    QCOMPARE(waitingLine(), "");
}

void SendWindowTest::timesOutWhenNothingAnswers()
{
    ManualPeer silent;
    makeSender(silent.socket.localEndpoint().port);
    setHost("127.0.0.1");
    pressSend();
    QVERIFY(silent.next());
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(waitingLine(), "Waiting for 127.0.0.1...");
    // Allows 2000 ms, well past the time-out, so that a slow machine does not turn the expected
    // notice into a missing one.
    QCOMPARE(takeNotice(2000), "Send To 127.0.0.1 Fail !\r\nNo answer within 0.4 seconds.");
    QCOMPARE(waitingLine(), "");
    QVERIFY(!QApplication::overrideCursor());
}

void SendWindowTest::strangersCannotKeepASendWaiting()
{
    // Datagrams that match nothing, from strangers at random addresses and ports (low ones
    // too) and from the destination itself, at random moments well inside the 400 ms
    // time-out: the send still fails when its time-out has passed since it was sent, never
    // later, and the echo's bytes from anyone but the destination end nothing.
    for (const quint32 seed : {1u, 2u, 3u}) {
        // Fixed seeds repeat the same choices of address, port, pause and kind, and a failure
        // below names its seed.
        QRandomGenerator random(seed);
        ManualPeer peer;
        makeSender(peer.socket.localEndpoint().port);
        std::vector<std::unique_ptr<ManualPeer>> strangers;
        for (int i = 0; i < 6; ++i) {
            const std::uint32_t address = 0x7f000000 | random.bounded(2u, 0xfffffeu);
            strangers.push_back(std::make_unique<ManualPeer>(address));
            // On a port of its own choosing where it can have it, else on any.
            UdpSocket chosen;
            // The bind may fail, for instance on a low port that needs privileges or a port in
            // use. The stranger then keeps the socket it was made with.
            if (chosen.bind({address, std::uint16_t(random.bounded(1, 65536))}).text().isEmpty())
                strangers.back()->socket = std::move(chosen);
        }
        setHost("127.0.0.1");
        pressSend();
        const auto sent = peer.next();
        QVERIFY(sent);
        QElapsedTimer sinceSend;
        sinceSend.start();
        // Ends with the first notice, or after 2000 ms if none comes. The pauses of 10 to 149 ms
        // are shorter than the time-out, so a wait that each datagram started anew would not run
        // out, and the check after the loop would fail.
        while (!sender->notices().shown() && sinceSend.elapsed() < 2000) {
            QTest::qWait(random.bounded(10, 150));
            // Kind 0 is the right echo from the wrong sender, 1 is empty or 9000 bytes long, 2 is
            // a wrong text from a stranger, and 3 is a wrong text from the destination.
            const int kind = random.bounded(4);
            const QByteArray bytes = kind == 0 ? sent->bytes
                                     : kind == 1
                                         ? QByteArray(random.bounded(2) ? 0 : 9000, '1')
                                         : "1not it " + QByteArray::number(random.generate());
            // The destination sends only a short wrong text here. An empty or overlong datagram
            // from it would end the wait early, which another test covers.
            if (kind == 3)
                peer.socket.sendTo(sent->from, "1not it"); // the destination, another text
            else
                strangers[random.bounded(int(strangers.size()))]->socket.sendTo(sent->from, bytes);
        }
        QVERIFY2(sinceSend.elapsed() < 2000, qPrintable(QString("seed %1").arg(seed)));
        QCOMPARE(takeNotice(), "Send To 127.0.0.1 Fail !\r\nNo answer within 0.4 seconds.");
        // Closes this seed's window while its peer still exists; the next seed starts with a new
        // pair.
        cleanup();
    }
}

// Both sends go to the same address and port under two names, so only the bytes can tell which of
// them an echo belongs to.
void SendWindowTest::eachWaitingSendGetsItsOwnAcknowledgement()
{
    ManualPeer peer;
    makeSender(peer.socket.localEndpoint().port);
    send("127.0.0.1", "first");
    const auto first = peer.next();
    send("peer-b", "second");
    const auto second = peer.next();
    QVERIFY(first && second);
    QCOMPARE(sender->messageSender().waitingCount(), 2);

    // The older send's echo comes back first; the newer send must not take it.
    peer.socket.sendTo(first->from, first->bytes);
    QCOMPARE(takeNotice(), "Send To 127.0.0.1 Success");
    QCOMPARE(sender->messageSender().waitingCount(), 1);
    peer.socket.sendTo(second->from, second->bytes);
    QCOMPARE(takeNotice(), "Send To peer-b Success");
}

// An empty datagram and one of 9000 bytes cannot echo a send, the longest of which is 8192 bytes.
// What they do depends on who sent them: nothing from a stranger, one failed wait from the host.
void SendWindowTest::datagramsThatCannotBeAcknowledgementsEndOnlyTheirHostsNewestWait()
{
    ManualPeer host;
    ManualPeer stranger(0x7f000002);
    makeSender(host.socket.localEndpoint().port);
    std::vector<ManualPeer::Datagram> sent;
    for (const QString text : {"first", "second", "third"}) {
        send("127.0.0.1", text);
        const auto datagram = host.next();
        QVERIFY(datagram);
        sent.push_back(*datagram);
    }
    // The host box now holds the only copy of its text: an operation freed too early shows.
    setHost("10.1.2.3");
    // The address of the first send serves for all the answers below, which works because the
    // three sends leave from the same port.
    const Ipv4Endpoint sendingPort = sent.front().from;

    // A stranger's datagrams end nothing, however long or short.
    stranger.socket.sendTo(sendingPort, QByteArray());
    stranger.socket.sendTo(sendingPort, QByteArray(9000, '1'));
    // Has to stay well under the 400 ms time-out. Otherwise the three waits would fail by
    // themselves and the count of 3 would not hold.
    QTest::qWait(100);
    QVERIFY(!sender->notices().shown());
    QCOMPARE(sender->messageSender().waitingCount(), 3);

    // From the host they are receive errors, each failing the newest send still waiting.
    host.socket.sendTo(sendingPort, QByteArray());
    const QString notAnEcho =
        "Send To 127.0.0.1 Fail !\r\nThe computer answered with something that is not the message.";
    QCOMPARE(takeNotice(), notAnEcho);
    QCOMPARE(sender->messageSender().waitingCount(), 2);
    host.socket.sendTo(sendingPort, QByteArray(9000, '1'));
    QCOMPARE(takeNotice(), notAnEcho);
    QCOMPARE(sender->messageSender().waitingCount(), 1);
    // The three sends share a host, so their failure notices look alike. That the first one's echo
    // still succeeds shows that the two errors took the third and the second.
    host.socket.sendTo(sendingPort, sent.front().bytes);
    QCOMPARE(takeNotice(), "Send To 127.0.0.1 Success");
    QCOMPARE(sender->messageSender().waitingCount(), 0);
}

// For the window's own address the echo does not count. The first half has another socket hold the
// port, the second has the window's own listener on it.
void SendWindowTest::sendToOwnAddressCountsOnlyWhatTheOwnListenerLogged()
{
    const Ipv4Endpoint own{0x7f000005, 0}; // this machine's address here
    {
        // Another program holds the port, and even echoes: that is no delivery.
        ManualPeer holder(own.address);
        // Asks the window to listen on the very endpoint that `holder` has already bound, so its
        // listener cannot start, while its sends go to that same port.
        makeSender(holder.socket.localEndpoint().port, holder.socket.localEndpoint());
        QVERIFY(!sender->udpServer().isActive());
        // Closes the notice shown at the start; otherwise the next takeNotice would return that
        // one and not the outcome of the send.
        sender->notices().shown()->button(QMessageBox::Ok)->click(); // "not receiving"
        for (const QString host : {"127.0.0.5", "myself"}) {
            setHost(host);
            pressSend();
            // A name says which address it stood for.
            const QString tried = host == "myself" ? "Tried 127.0.0.5: " : "";
            // The failure is told without waiting for an answer, so it comes within 300 ms.
            QCOMPARE(takeNotice(300),
                     "Send To " + host + " Fail !\r\n" + tried +
                         "This copy does not receive, so whatever holds UDP port " +
                         QString::number(holder.socket.localEndpoint().port) +
                         " on this computer got the message.");
            const std::optional<ManualPeer::Datagram> got = holder.next(); // sent all the same
            QVERIFY(got);
            // The echo matches in every byte and comes from the address sent to, yet must bring no
            // second notice.
            QVERIFY(holder.socket.sendTo(got->from, got->bytes));
            QTest::qWait(50);
            QVERIFY(!sender->notices().shown());
        }
    }
    cleanup();

    // The own listener on the port sent to logs it, and that alone is the acknowledgement.
    std::uint16_t port = 0;
    {
        // Binds to port 0 to have the system pick a free port, notes it, and closes the socket at
        // the end of the block so that the window's listener can take it.
        UdpSocket free;
        QCOMPARE(free.bind(own).text(), QString());
        port = free.localEndpoint().port;
    }
    makeSender(port, Ipv4Endpoint{own.address, port});
    QVERIFY(sender->udpServer().isActive());
    child<QRadioButton>("RadioGroup1Item1")->setChecked(true); // no notice of its own arrival
    for (const QString host : {"127.0.0.5", "myself"}) {
        // Counted anew for each host, because the log keeps the earlier rows: the first send makes
        // it 0 to 1, the second 1 to 2.
        const int before = sender->log().rowCount();
        send(host, "to me as " + host);
        QCOMPARE(takeNotice(), "Send To " + host + " Success");
        QCOMPARE(sender->messageSender().waitingCount(), 0);
        QCOMPARE(sender->log().rowCount(), before + 1);
        QCOMPARE(sender->log().entry(before).datagram, ("1to me as " + host).toUtf8());
    }
}

void SendWindowTest::hostListIgnoresLetterCaseAndStaysSorted()
{
    makeReceiver();
    makeSender(receiver->udpServer().localEndpoint().port);
    // Each with its own text: the same datagram a fourth time within a second would be taken
    // for an echo loop.
    for (const QString host : {"peer-b", "PEER-B", "LOCALHOST", "127.0.0.1"}) {
        send(host, "to " + host);
        QCOMPARE(takeNotice(), "Send To " + host + " Success");
    }
    QStringList items;
    auto *hosts = child<QComboBox>("ComboBox1");
    for (int i = 0; i < hosts->count(); ++i)
        items << hosts->itemText(i);
    QCOMPARE(items, (QStringList{"127.0.0.1", "255.255.255.255", "LOCALHOST", "peer-b"}));
    // Adding to the list and sorting it must not replace the text in the box, which still holds
    // the last host typed.
    QCOMPARE(hosts->currentText(), "127.0.0.1");
}

// Types with key events where other tests set the text, so that the line breaks are those of the
// Return key. Each goes out as CR LF, the last one included, which makes 7 bytes with the priority
// digit.
void SendWindowTest::datagramIsPriorityAndMessageField()
{
    ManualPeer peer;
    makeSender(peer.socket.localEndpoint().port);
    setHost("127.0.0.1");
    child<QRadioButton>("RadioGroup1Item1")->setChecked(true);
    auto *field = child<QPlainTextEdit>("Memo1");
    field->clear();
    QTest::keyClicks(field, "a");
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClicks(field, "b");
    QTest::keyClick(field, Qt::Key_Return);
    pressSend();
    const auto sent = peer.next();
    QVERIFY(sent);
    QCOMPARE(sent->bytes, QByteArray("1a\r\nb\r\n"));

    setMessage("");
    pressSend();
    // An empty message is still sent, as the priority digit alone.
    QCOMPARE(peer.next()->bytes, QByteArray("1"));
}

// Checks both sides of the limit. The datagram holds at most 8192 bytes and the priority digit
// takes one, so 8191 fit and 8192 are refused.
void SendWindowTest::tooLongMessageIsNotSent()
{
    ManualPeer peer;
    makeSender(peer.socket.localEndpoint().port);
    send("127.0.0.1", QString(8192, u'x'));
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(takeNotice(300), "The message is too long to send: it takes 8192 bytes, and at most "
                              "8191 fit in one message.");
    // The refusal must come before anything leaves, so the peer has nothing to read.
    QVERIFY(!peer.next(100));

    setMessage(QString(8191, u'x'));
    pressSend();
    const auto sent = peer.next();
    QVERIFY(sent);
    QCOMPARE(sent->bytes.size(), 8192);
}

void SendWindowTest::textTheLocaleCannotCarryIsNotSent_data()
{
    // A row fills either `body` or `notice` and leaves the other empty. The test takes an empty
    // notice to mean that the message is sent.
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QByteArray>("body"); // what goes out when it is sent
    QTest::addColumn<QString>("notice");  // what is said instead when it is not
    const QString refused = "The message was not sent: this locale's character set, %1, cannot "
                            "carry %2.";
    // Three characters that split the character sets: Big5 lacks all of them, ISO-8859-1 only the
    // first two. The middle one takes two units in a QString but must be named as one code,
    // U+1F600.
    const QString mixed = QString::fromUtf8("这😀é");
    QTest::newRow("Big5 lacks all three")
        << QByteArray("zh_TW.BIG5") << mixed << QByteArray()
        << refused.arg("BIG5", QString::fromUtf8("这 (U+8FD9), 😀 (U+1F600), é (U+00E9)"));
    // The text opens with the Traditional form, which Big5 has, so the first character it lacks is
    // the emoji. Both missing characters occur twice and are named once.
    QTest::newRow("Big5, each named once, in order")
        << QByteArray("zh_TW.BIG5") << QString::fromUtf8("這是😀这，这是😀") << QByteArray()
        << refused.arg("BIG5", QString::fromUtf8("😀 (U+1F600), 这 (U+8FD9)"));
    QTest::newRow("Big5 carries Traditional Chinese")
        << QByteArray("zh_TW.BIG5") << QString::fromUtf8("這是中文")
        << QByteArray("\xb3\x6f\xac\x4f\xa4\xa4\xa4\xe5") << QString();
    QTest::newRow("GB18030 lacks nothing")
        << QByteArray("zh_CN.GB18030") << mixed << QByteArray("\xd5\xe2\x94\x39\xfc\x36\xa8\xa6")
        << QString();
    QTest::newRow("ISO-8859-1 lacks the first two")
        << QByteArray("en_US.ISO-8859-1") << mixed << QByteArray()
        << refused.arg("ISO-8859-1", QString::fromUtf8("这 (U+8FD9), 😀 (U+1F600)"));
    QTest::newRow("ISO-8859-1 carries é")
        << QByteArray("en_US.ISO-8859-1") << QString::fromUtf8("é") << QByteArray("\xe9")
        << QString();
    // iconv would drop it without a word; it cannot be seen, so its code alone names it.
    QTest::newRow("ISO-8859-1, a tag character")
        << QByteArray("en_US.ISO-8859-1") << "x" + QString::fromUcs4(U"\U000E0041") << QByteArray()
        << refused.arg("ISO-8859-1", "U+E0041");
    // Twelve characters, none of them in the set: ten are spelled out and the last two are only
    // counted.
    QTest::newRow("ISO-8859-1, ten named and the rest counted")
        << QByteArray("en_US.ISO-8859-1") << QString::fromUtf8("一二三四五六七八九十百千")
        << QByteArray()
        << refused.arg("ISO-8859-1",
                       QString::fromUtf8("一 (U+4E00), 二 (U+4E8C), 三 (U+4E09), 四 (U+56DB), "
                                         "五 (U+4E94), 六 (U+516D), 七 (U+4E03), 八 (U+516B), "
                                         "九 (U+4E5D), 十 (U+5341) and 2 more"));
    QTest::newRow("the C locale's ASCII")
        << QByteArray("C") << QString::fromUtf8("é") << QByteArray()
        << refused.arg("ASCII", QString::fromUtf8("é (U+00E9)"));
    QTest::newRow("UTF-8 lacks nothing")
        << QByteArray("en_US.UTF-8") << mixed << QByteArray("\xe8\xbf\x99\xf0\x9f\x98\x80\xc3\xa9")
        << QString();
}

void SendWindowTest::textTheLocaleCannotCarryIsNotSent()
{
    QFETCH(QByteArray, locale);
    QFETCH(QString, message);
    QFETCH(QByteArray, body);
    QFETCH(QString, notice);
    // Made before the window, so that the window is created and used under this locale.
    const InLocale inLocale(locale);
    // A locale that could not be set up fails the row with the reason, since the results below
    // would say nothing about it.
    QVERIFY2(inLocale.made(), inLocale.missing());
    ManualPeer peer;
    makeSender(peer.socket.localEndpoint().port);
    child<QRadioButton>("RadioGroup1Item1")->setChecked(true);
    send("127.0.0.1", message);
    if (notice.isEmpty()) {
        const auto sent = peer.next();
        QVERIFY(sent);
        QCOMPARE(sent->bytes, "1" + body);
        // The peer does not answer, so this send is still waiting when cleanup closes the window.
        return;
    }
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(takeNotice(300), notice);
    QVERIFY(!peer.next(200));
    // A refused message leaves no wait behind, so no time-out notice can follow it.
    QCOMPARE(sender->messageSender().waitingCount(), 0);
}

QTEST_MAIN(SendWindowTest)
#include "SendWindowTest.moc"
