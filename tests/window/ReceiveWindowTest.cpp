#include "LoopbackSettings.h"
#include "Message.h"
#include "UDPDemo.h"

#include <QtTest>
#include <QtWidgets>
#include <array>
#include <functional>
#include <optional>
#include <poll.h>

namespace {

// A message sender on a loopback address of its own.
class Peer {
public:
    explicit Peer(std::uint32_t address = LoopbackIpv4Address)
    {
        QCOMPARE_EQ(socket.bind({address, 0}), QString());
    }
    void send(Ipv4Endpoint to, const QByteArray &bytes) { socket.sendTo(to, bytes); }
    std::optional<QByteArray> echo(int waitMs = 500)
    {
        pollfd watched{socket.descriptor(), POLLIN, 0};
        if (::poll(&watched, 1, waitMs) != 1)
            return std::nullopt;
        std::array<char, 9000> buffer;
        const UdpSocket::Received received = socket.receive(buffer);
        return QByteArray(buffer.data(), qsizetype(received.length));
    }
    UdpSocket socket;
};

template <typename T> T *child(QWidget &window, const char *name)
{
    return window.findChild<T *>(QLatin1String(name));
}

QString numberedSender(int row)
{
    return row % 2 ? "127.0.0.3" : "127.0.0.2";
}

// The entry at the top of the list, and how many entries it shows whole.
int topRow(const QAbstractItemView &list)
{
    return list.indexAt(QPoint(4, 1)).row();
}
int rowsShown(const QAbstractItemView &list)
{
    return list.viewport()->height() / list.visualRect(list.model()->index(0, 0)).height();
}

} // namespace

class ReceiveWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void windowDefinition_data();
    void windowDefinition();
    void startsWithLocalAddressAndBroadcastInTheHostBox();
    void logsShowsAndAnswersTheSender();
    void selectingAnOlderEntryShowsItAndItsSender();
    void immediateMessagesQueueNoticesWithoutStoppingReception();
    void noticesFromPeersAreBounded();
    void keysMoveTheSelectionAsInAListBox();
    void wheelAndScrollBarScrollWithoutSelecting();
    void screenReaderReadsEntriesAndFollowsTheSelection();
    void logOnScreenIsWhatPaintingItAfreshGives();
    void burstIsLoggedInOrderAChunkAtATime();
    void ownAddressIsLoggedButNotAcknowledged();
    void portTakenShowsStartupError();
    void historyFileIsWrittenAtTheEnd();

private:
    TForm1Settings loopbackSettings() const;
    TForm1 &makeWindow(TForm1Settings settings);
    TForm1 &makeWindow() { return makeWindow(loopbackSettings()); }
    Ipv4Endpoint serverAddress() const { return window->udpServer().localEndpoint(); }
    QString viewerText() const { return child<QPlainTextEdit>(*window, "Memo2")->toPlainText(); }
    QString hostText() const { return child<QComboBox>(*window, "ComboBox1")->currentText(); }
    QAbstractItemView *logList() const { return child<QAbstractItemView>(*window, "ListBox1"); }
    // Entry i says "#i" and comes from 127.0.0.2 when i is even, from 127.0.0.3 when it is odd.
    void receiveNumbered(int count);

    QTemporaryDir directory;
    std::unique_ptr<TForm1> window;
};

TForm1Settings ReceiveWindowTest::loopbackSettings() const
{
    return ::loopbackSettings(directory.filePath("iphist.dat"));
}

TForm1 &ReceiveWindowTest::makeWindow(TForm1Settings settings)
{
    window = std::make_unique<TForm1>(std::move(settings));
    window->show();
    return *window;
}

void ReceiveWindowTest::receiveNumbered(int count)
{
    const int before = window->log().rowCount();
    Peer even(0x7f000002), odd(0x7f000003);
    for (int i = before; i < before + count; ++i) {
        Peer &peer = i % 2 ? odd : even;
        peer.send(serverAddress(), "1#" + QByteArray::number(i));
        QVERIFY(peer.echo()); // one at a time: they arrive in this order
    }
    QTRY_COMPARE(window->log().rowCount(), before + count);
}

void ReceiveWindowTest::init()
{
    QVERIFY(directory.isValid());
}

void ReceiveWindowTest::cleanup()
{
    window.reset();
}

void ReceiveWindowTest::windowDefinition_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    const QRect anywhere;
    QTest::newRow("Label1") << "Label1"
                            << "QLabel" << QRect(18, 15, 34, 16) << "Host";
    QTest::newRow("ComboBox1") << "ComboBox1"
                               << "QComboBox" << QRect(54, 12, 190, 21) << "";
    QTest::newRow("SpeedButton1") << "SpeedButton1"
                                  << "QToolButton" << QRect(249, 12, 23, 22) << "...";
    QTest::newRow("Label2") << "Label2"
                            << "QLabel" << QRect(0, 39, 52, 16) << "Message";
    QTest::newRow("Memo1") << "Memo1"
                           << "QPlainTextEdit" << QRect(54, 37, 217, 70) << "Hello";
    QTest::newRow("RadioGroup1") << "RadioGroup1"
                                 << "QGroupBox" << QRect(3, 108, 193, 34) << "Priority";
    QTest::newRow("Button1") << "Button1"
                             << "QPushButton" << QRect(204, 115, 75, 25) << "Send";
    QTest::newRow("GroupBox1") << "GroupBox1"
                               << "QGroupBox" << anywhere << "Received Message Log";
    QTest::newRow("ListBox1") << "ListBox1"
                              << "LogListView" << anywhere << "";
    QTest::newRow("Memo2") << "Memo2"
                           << "QPlainTextEdit" << anywhere << "";
    QTest::newRow("Splitter1") << "Splitter1"
                               << "QSplitter" << anywhere << "";
    QTest::newRow("Splitter2") << "Splitter2"
                               << "QSplitter" << anywhere << "";
    QTest::newRow("Panel1") << "Panel1"
                            << "QFrame" << anywhere << "";
    QTest::newRow("Panel2") << "Panel2"
                            << "QFrame" << anywhere << "";
}

void ReceiveWindowTest::windowDefinition()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    TForm1 &form = makeWindow();
    QCOMPARE(form.windowTitle(), "Quillbeacon");
    QCOMPARE(form.size(), QSize(293, 367));

    QWidget *control = form.findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->metaObject()->className(), className);
    if (geometry.isValid())
        QCOMPARE(control->geometry(), geometry);
    const QVariant shown = control->property(qobject_cast<QGroupBox *>(control)        ? "title"
                                             : qobject_cast<QPlainTextEdit *>(control) ? "plainText"
                                                                                       : "text");
    if (!text.isEmpty() || shown.isValid())
        QCOMPARE(shown.toString(), text);
}

void ReceiveWindowTest::startsWithLocalAddressAndBroadcastInTheHostBox()
{
    TForm1 &form = makeWindow();
    auto *hosts = child<QComboBox>(form, "ComboBox1");
    QCOMPARE(hosts->currentText(), "10.9.8.7");
    QCOMPARE(hosts->findText("255.255.255.255"), 0);
    QVERIFY(child<QRadioButton>(form, "RadioGroup1Item0")->isChecked());

    QStringList tabOrder;
    QWidget *next = hosts;
    for (int i = 0; i < 4; ++i, next = next->nextInFocusChain()) {
        while (next->focusPolicy() == Qt::NoFocus || !next->isVisible() ||
               next->focusProxy()) // the combo box's line edit stands in for it
            next = next->nextInFocusChain();
        tabOrder << next->objectName();
    }
    QCOMPARE(tabOrder, (QStringList{"ComboBox1", "Memo1", "Button1", "RadioGroup1Item0"}));
}

void ReceiveWindowTest::logsShowsAndAnswersTheSender()
{
    makeWindow();
    Peer peer;
    const QByteArray datagram("1x\r\ny\r\n");
    peer.send(serverAddress(), datagram);
    QCOMPARE(peer.echo(), datagram);

    QTRY_COMPARE(window->log().rowCount(), 1);
    const QString caption = window->log().data(window->log().index(0), Qt::DisplayRole).toString();
    QVERIFY2(caption.startsWith("127.0.0.1 on "), qPrintable(caption));
    QCOMPARE(viewerText(), "x\ny\n");
    QCOMPARE(hostText(), "127.0.0.1");
    QVERIFY(!window->notices().shown());

    peer.send(serverAddress(), "1");
    QTRY_COMPARE(window->log().rowCount(), 2);
    QCOMPARE(viewerText(), "");
}

void ReceiveWindowTest::selectingAnOlderEntryShowsItAndItsSender()
{
    makeWindow();
    Peer first(0x7f000002), second(0x7f000003);
    first.send(serverAddress(), "1older");
    QTRY_COMPARE(window->log().rowCount(), 1);
    second.send(serverAddress(), "1newer");
    QTRY_COMPARE(window->log().rowCount(), 2);
    QCOMPARE(viewerText(), "newer\n");
    QCOMPARE(hostText(), "127.0.0.3");

    QAbstractItemView *list = logList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(window->log().index(0)).center());
    QCOMPARE(viewerText(), "older\n");
    QCOMPARE(hostText(), "127.0.0.2");

    // Clicking the selected entry again takes its sender back after the host box was edited.
    child<QComboBox>(*window, "ComboBox1")->setEditText("elsewhere");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(window->log().index(0)).center());
    QCOMPARE(hostText(), "127.0.0.2");
}

void ReceiveWindowTest::immediateMessagesQueueNoticesWithoutStoppingReception()
{
    makeWindow();
    Peer peer;
    peer.send(serverAddress(), "0<b>bold</b>\r\nline");
    QTRY_VERIFY(window->notices().shown());
    QMessageBox *notice = window->notices().shown();
    const QString port = QString::number(peer.socket.localEndpoint().port);
    const QString text = notice->text();
    QVERIFY2(text.startsWith("From 127.0.0.1 port " + port + " on "), qPrintable(text));
    QVERIFY2(text.endsWith(" , message : \r\n <b>bold</b>\r\nline"), qPrintable(text));
    QCOMPARE(notice->textFormat(), Qt::PlainText);
    QCOMPARE(notice->windowTitle(), QApplication::applicationName());
    QCOMPARE(notice->icon(), QMessageBox::NoIcon);
    QVERIFY(notice->isModal());

    // While it is open, the next messages are acknowledged and logged at once.
    QVERIFY(peer.echo());
    peer.send(serverAddress(), "0second");
    QCOMPARE(peer.echo(), QByteArray("0second"));
    QTRY_COMPARE(window->log().rowCount(), 2);
    QCOMPARE(window->notices().waitingCount(), 1);
    QCOMPARE(window->notices().shown(), notice);

    notice->button(QMessageBox::Ok)->click();
    QTRY_VERIFY(window->notices().shown() && window->notices().shown() != notice);
    QVERIFY(window->notices().shown()->text().endsWith(" , message : \r\n second"));
    QCOMPARE(window->notices().waitingCount(), 0);
}

void ReceiveWindowTest::noticesFromPeersAreBounded()
{
    makeWindow();
    Peer peer;
    const int sent = Notices::MaxWaitingFromPeers + 20;
    for (int i = 0; i < sent; ++i) {
        peer.send(serverAddress(), "0#" + QByteArray::number(i));
        QVERIFY(peer.echo());
    }
    QTRY_COMPARE(window->log().rowCount(), sent);
    QVERIFY(window->notices().shown());
    QCOMPARE(window->notices().waitingCount(), Notices::MaxWaitingFromPeers);
}

void ReceiveWindowTest::keysMoveTheSelectionAsInAListBox()
{
    makeWindow();
    receiveNumbered(40);
    QAbstractItemView *list = logList();
    const int last = 39;
    const int page = rowsShown(*list) - 1;
    QVERIFY2(page >= 2 && page < 20, "the list shows a few entries at once");
    const struct {
        const char *name;
        int from;
        Qt::Key key;
        int to;
    } cases[] = {
        {"up", last, Qt::Key_Up, last - 1},
        {"down", 10, Qt::Key_Down, 11},
        {"down at the end", last, Qt::Key_Down, last},
        {"up at the start", 0, Qt::Key_Up, 0},
        {"page up", last, Qt::Key_PageUp, last - page},
        {"page down", 3, Qt::Key_PageDown, 3 + page},
        {"page down near the end", last - 1, Qt::Key_PageDown, last},
        {"page up near the start", 1, Qt::Key_PageUp, 0},
        {"home", 25, Qt::Key_Home, 0},
        {"end", 2, Qt::Key_End, last},
        {"left: nothing beside", 7, Qt::Key_Left, 7},
    };
    for (const auto &c : cases) {
        list->setCurrentIndex(window->log().index(c.from));
        child<QComboBox>(*window, "ComboBox1")->setEditText("elsewhere");
        QTest::keyClick(list, c.key);
        QCOMPARE_EQ(list->currentIndex().row(), c.to);
        QVERIFY2(list->viewport()->rect().contains(list->visualRect(list->currentIndex())), c.name);
        QCOMPARE_EQ(viewerText(), QString("#%1\n").arg(c.to));
        if (c.to != c.from)
            QCOMPARE_EQ(hostText(), numberedSender(c.to));
        QCOMPARE_EQ(list->selectionModel()->selectedRows().size(), 1);
    }
}

void ReceiveWindowTest::wheelAndScrollBarScrollWithoutSelecting()
{
    makeWindow();
    receiveNumbered(40);
    QAbstractItemView *list = logList();
    const int top = topRow(*list);
    QCOMPARE(top, 40 - rowsShown(*list)); // the newest entry at the bottom

    const QPoint inside = list->viewport()->rect().center();
    QWheelEvent wheelUp(inside, list->viewport()->mapToGlobal(inside), {}, {0, 120}, Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list->viewport(), &wheelUp);
    QCOMPARE(topRow(*list), top - QApplication::wheelScrollLines());
    QCOMPARE(list->currentIndex().row(), 39);

    // What a click hits is what is shown there now.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(4, 2));
    QCOMPARE(list->currentIndex().row(), topRow(*list));
    QCOMPARE(viewerText(), QString("#%1\n").arg(topRow(*list)));

    list->verticalScrollBar()->setValue(0);
    QCOMPARE(list->indexAt(QPoint(4, 2)).row(), 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(4, 2));
    QCOMPARE(viewerText(), "#0\n");
    QCOMPARE(hostText(), "127.0.0.2");
    // Below the last entry there is nothing to click.
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    QVERIFY(!list->indexAt(QPoint(4, list->viewport()->height() + 5)).isValid());
}

void ReceiveWindowTest::screenReaderReadsEntriesAndFollowsTheSelection()
{
    makeWindow();
    receiveNumbered(3);
    QAbstractItemView *list = logList();
    QAccessibleInterface *log = QAccessible::queryAccessibleInterface(list);
    QVERIFY(log);
    QCOMPARE(log->role(), QAccessible::List);
    QCOMPARE(log->text(QAccessible::Name), "Received messages");
    QCOMPARE(log->childCount(), 3);
    for (int row = 0; row < 3; ++row) {
        QAccessibleInterface *entry = log->child(row);
        QVERIFY(entry && entry->isValid());
        QCOMPARE(entry->role(), QAccessible::ListItem);
        QCOMPARE(entry->text(QAccessible::Name), window->log().caption(row));
        QCOMPARE(log->indexOfChild(entry), row);
        QCOMPARE(entry->parent(), log);
        QCOMPARE(entry->state().selected, row == 2);
    }
    QAccessibleInterface *first = log->child(0);
    const QRect shown = list->visualRect(window->log().index(0));
    QCOMPARE(log->childAt(list->viewport()->mapToGlobal(shown.center()).x(),
                          list->viewport()->mapToGlobal(shown.center()).y()),
             first);

    // Entries a screen reader knows keep their identity as entries are appended, and it is
    // told which one is current and selected.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    list->setFocus();
    receiveNumbered(1);
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(log->childCount(), 4);
    QCOMPARE(log->child(0), first);
    QVERIFY(log->child(2)->state().selected && log->child(2)->state().focused);
    QVERIFY(!log->child(3)->state().selected && !log->child(3)->state().focused);
    QCOMPARE(log->focusChild(), log->child(2));
    QCOMPARE(log->tableInterface()->selectedRows(), QList<int>{2});

    // Selecting through the screen reader is selecting with the keys.
    QVERIFY(log->tableInterface()->selectRow(0));
    QCOMPARE(viewerText(), "#0\n");
    QCOMPARE(hostText(), "127.0.0.2");
}

// The list paints only what changes, and scrolls what it has painted: what it shows after
// arrivals, the wheel and the keys must still be what painting it afresh gives.
void ReceiveWindowTest::logOnScreenIsWhatPaintingItAfreshGives()
{
    makeWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QAbstractItemView *list = logList();
    const auto shown = [&] {
        QCoreApplication::processEvents(); // the paint that is due
        const QRect area(list->mapTo(window.get(), QPoint()), list->size());
        return window->screen()->grabWindow(window->winId()).copy(area).toImage();
    };
    const auto afresh = [&] {
        return list->grab().toImage().convertToFormat(shown().format());
    };
    const auto same = [&](const char *after) {
        const QImage now = shown(), expected = afresh();
        if (now != expected) {
            now.save(directory.filePath("shown.png"));
            expected.save(directory.filePath("afresh.png"));
        }
        return now == expected ? QByteArray() : QByteArray("stale after ") + after;
    };
    receiveNumbered(30);
    QCOMPARE(same("arrivals"), QByteArray());
    const QPoint inside = list->viewport()->rect().center();
    QWheelEvent wheelUp(inside, list->viewport()->mapToGlobal(inside), {}, {0, 120}, Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list->viewport(), &wheelUp);
    QCOMPARE(same("the wheel"), QByteArray());
    receiveNumbered(1);
    QCOMPARE(same("an arrival while scrolled up"), QByteArray());
    QTest::keyClick(list, Qt::Key_PageUp);
    QCOMPARE(same("page up"), QByteArray());
    QTest::keyClick(list, Qt::Key_End);
    QCOMPARE(same("end"), QByteArray());
}

void ReceiveWindowTest::burstIsLoggedInOrderAChunkAtATime()
{
    makeWindow();
    Peer peer(0x7f000005);
    const int burst = 5000;
    for (int i = 0; i < burst; ++i) {
        peer.send(serverAddress(), "1#" + QByteArray::number(i));
        if (i % 200 == 199) // stay within the socket buffers: each 200 are echoed first
            for (int j = 0; j < 200; ++j)
                QVERIFY(peer.echo());
    }
    // The whole burst waits for the window now; what the window is asked next comes between
    // two chunks of it, not after all of them.
    int loggedWhenAsked = -1;
    QMetaObject::invokeMethod(
        window.get(), [&] { loggedWhenAsked = window->log().rowCount(); }, Qt::QueuedConnection);
    QTRY_COMPARE(window->log().rowCount(), burst);
    QVERIFY2(loggedWhenAsked > 0 && loggedWhenAsked < burst,
             qPrintable(QString::number(loggedWhenAsked)));

    for (int i = 0; i < burst; ++i)
        QCOMPARE(window->log().entry(i).datagram, "1#" + QByteArray::number(i));
    // As if each had been selected in turn: the newest selected, shown and in view.
    QAbstractItemView *list = logList();
    QCOMPARE(list->currentIndex().row(), burst - 1);
    QCOMPARE(list->selectionModel()->selectedRows(),
             QModelIndexList{window->log().index(burst - 1)});
    QVERIFY(list->viewport()->rect().contains(list->visualRect(list->currentIndex())));
    QCOMPARE(viewerText(), "#4999\n");
    QCOMPARE(hostText(), "127.0.0.5");
}

void ReceiveWindowTest::ownAddressIsLoggedButNotAcknowledged()
{
    TForm1Settings settings = loopbackSettings();
    settings.addressSource = [] {
        return QStringLiteral("127.0.0.2");
    };
    makeWindow(std::move(settings));
    QTRY_COMPARE(window->ipWatch().CurrentIP(), "127.0.0.2");

    Peer own(0x7f000002), other(0x7f000003);
    own.send(serverAddress(), "1from myself");
    QVERIFY(!own.echo(300));
    other.send(serverAddress(), "1from elsewhere");
    QVERIFY(other.echo());
    QTRY_COMPARE(window->log().rowCount(), 2);
}

void ReceiveWindowTest::portTakenShowsStartupError()
{
    UdpSocket holder;
    QCOMPARE(holder.bind({LoopbackIpv4Address, 0}), QString());
    TForm1Settings settings = loopbackSettings();
    settings.serverBinding = holder.localEndpoint();
    makeWindow(std::move(settings));

    QMessageBox *box = window->notices().shown();
    QVERIFY(box);
    QCOMPARE(box->icon(), QMessageBox::Critical);
    QCOMPARE(box->text(),
             QString::fromUtf8("啟動失敗\r\nCould not bind socket. Address and port are "
                               "already in use."));
    QVERIFY(!window->udpServer().isActive());
    QVERIFY(window->isVisible());
}

void ReceiveWindowTest::historyFileIsWrittenAtTheEnd()
{
    makeWindow();
    QTRY_COMPARE(window->ipWatch().CurrentIP(), "10.9.8.7");
    window.reset();
    QFile history(directory.filePath("iphist.dat"));
    QVERIFY(history.open(QIODevice::ReadOnly));
    QCOMPARE(history.readAll(), QByteArray("10.9.8.7\r\n"));
}

QTEST_MAIN(ReceiveWindowTest)
#include "ReceiveWindowTest.moc"
