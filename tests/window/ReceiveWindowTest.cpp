// SPDX-License-Identifier: GPL-3.0-or-later
#include "InLocale.h"
#include "LoopbackPeer.h"
#include "LoopbackSettings.h"
#include "model/MessageText.h"
#include "platform/net/EchoLoopGuard.h"
#include "windows/UDPDemo.h"

#include <QtTest>
#include <QtWidgets>
#include <array>
#include <functional>
#include <iconv.h>
#include <map>
#include <optional>
#include <poll.h>
#include <sys/resource.h>
#include <thread>

namespace {

// A message sender on a loopback address of its own.
class Peer {
public:
    explicit Peer(std::uint32_t address = LoopbackIpv4Address)
    {
        QCOMPARE_EQ(socket.bind({address, 0}).text(), QString());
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

// A message sender that moves to a new port before the listener would stop answering its port,
// and to a new address (the next 127.N.x.y) before it would stop answering its address: for tests
// of many messages, not of those bounds. The ports it leaves stay bound, so that none comes back
// at once for another socket.
class Peers {
public:
    explicit Peers(std::uint32_t address = LoopbackIpv4Address) : address_(address) {}
    Peer &next()
    {
        if (sent_ % EchoLoopGuard::MaxAnswers == 0)
            peers_.push_back(std::make_unique<Peer>(addressOf(sent_)));
        ++sent_;
        return *peers_.back();
    }
    // The address that the `i`th datagram from these peers comes from.
    std::uint32_t addressOf(unsigned i) const
    {
        return address_ + (i / EchoLoopGuard::MaxAddressAnswers << 16);
    }

private:
    std::uint32_t address_;
    unsigned sent_ = 0;
    std::vector<std::unique_ptr<Peer>> peers_;
};

// Searches the whole widget tree by object name, and gives null when the name or the type does not
// match. Callers use the result directly, so the names must be those the window sets.
template <typename T> T *child(QWidget &window, const char *name)
{
    return window.findChild<T *>(QLatin1String(name));
}

// Whether iconv reads the bytes in that character set without an error: a check of the fixtures.
bool validIn(const QByteArray &charset, QByteArray bytes)
{
    const iconv_t converter = ::iconv_open("UTF-32LE", charset.constData());
    // An unknown character set counts as not valid. The caller also requires valid text in the
    // same code page, so a missing converter shows up there instead of passing as "invalid".
    if (converter == reinterpret_cast<iconv_t>(-1))
        return false;
    // Four output bytes for each input byte and four to spare, 24 for a body of 5, so that a full
    // buffer is not taken for an encoding error.
    QByteArray text(bytes.size() * 4 + 4, '\0');
    char *in = bytes.data(), *out = text.data();
    std::size_t inLeft = std::size_t(bytes.size()), outLeft = std::size_t(text.size());
    // iconv also fails on a sequence cut short at the end, so a lone lead byte counts as invalid
    // too.
    const bool valid = ::iconv(converter, &in, &inLeft, &out, &outLeft) != std::size_t(-1);
    ::iconv_close(converter);
    return valid;
}

// Must agree with the choice of peer in receiveNumbered().
QString numberedSender(int row)
{
    return row % 2 ? "127.0.0.3" : "127.0.0.2";
}

// The entry at the top of the list, and how many entries it shows whole.
int topRow(const QAbstractItemView &list)
{
    // The point is in viewport coordinates, just inside the first line. An empty list gives -1.
    return list.indexAt(QPoint(4, 1)).row();
}
// Needs at least one entry, since the height of row 0 is the divisor, and takes the other rows to
// be equally high. The integer division drops a row that is cut off.
int rowsShown(const QAbstractItemView &list)
{
    return list.viewport()->height() / list.visualRect(list.model()->index(0, 0)).height();
}

// Whether the icon's picture of that size carries the not-receiving mark: red in its lower right
// quarter, where the beacon has none.
bool markedNotReceiving(const QIcon &icon, int size)
{
    // Samples one pixel: (24, 18) at size 32 and (16, 12) at size 22. The device pixel ratio of
    // 1.0 keeps the picture at exactly that size on a scaled screen, so that the coordinates hold.
    const QColor c =
        icon.pixmap(QSize(size, size), 1.0).toImage().pixelColor(size * 3 / 4, size * 9 / 16);
    return c.red() > 180 && c.green() < 80 && c.blue() < 80;
}

// The events of a mouse drag on `widget`, from `from` by `by`, with the button held throughout.
// The widget may move under the mouse: the drag is in screen coordinates.
void drag(QWidget *widget, QPoint from, QPoint by)
{
    // Fixed once in screen coordinates; each event maps it back to the widget at the moment of
    // sending. With local coordinates, a splitter handle that follows the mouse would see the
    // distance it has already moved a second time.
    const QPoint start = widget->mapToGlobal(from);
    const auto send = [widget](QEvent::Type type, QPoint global, Qt::MouseButtons held) {
        QMouseEvent event(type, widget->mapFromGlobal(global), global, Qt::LeftButton, held, {});
        QCoreApplication::sendEvent(widget, &event);
    };
    send(QEvent::MouseButtonPress, start, Qt::LeftButton);
    // The move comes in two steps, so the second is mapped after the widget has followed the
    // first.
    send(QEvent::MouseMove, start + by / 2, Qt::LeftButton);
    send(QEvent::MouseMove, start + by, Qt::LeftButton);
    // On release, the buttons still held no longer include the one let go.
    send(QEvent::MouseButtonRelease, start + by, Qt::NoButton);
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
    void hostTheUserChoseStaysUntilSentSelectedOrEmptied();
    void viewerScrollsAMessageThatDoesNotFit();
    void sendingAreaStretchesWithTheWindowAndTheSplitMoves();
    void immediateMessagesQueueNoticesWithoutStoppingReception();
    void noticesFromPeersAreBounded();
    void noticeKeepsToTheScreenAndScrollsItsText();
    void messageFieldShowsScrollBarsOnlyWhenNeeded();
    void keysMoveTheSelectionAsInAListBox();
    void wheelAndScrollBarScrollWithoutSelecting();
    void screenReaderReadsEntriesAndFollowsTheSelection();
    void arrivalsAreToldToAScreenReaderAtMostOnceASecond();
    void logOnScreenIsWhatPaintingItAfreshGives();
    void burstIsLoggedInOrderAChunkAtATime();
    void bodyNotValidInUtf8IsReadInTheLanguagesCodePage_data();
    void bodyNotValidInUtf8IsReadInTheLanguagesCodePage();
    void ownAddressIsLoggedButNotAcknowledged();
    void portTakenShowsStartupError();
    void theOldestEntriesGoAndTheLogSaysSo();
    void listenerThatStopsIsShownAsNotReceiving();
    void historyFileIsWrittenAtTheEnd();

private:
    TForm1Settings loopbackSettings() const;
    TForm1 &makeWindow(TForm1Settings settings);
    TForm1 &makeWindow() { return makeWindow(loopbackSettings()); }
    // Read from the running server, not from the settings, so it is the endpoint really bound.
    // Like the helpers below, it needs a window from makeWindow().
    Ipv4Endpoint serverAddress() const { return window->udpServer().localEndpoint(); }
    QString viewerText() const { return child<QPlainTextEdit>(*window, "Memo2")->toPlainText(); }
    QString hostText() const { return child<QComboBox>(*window, "ComboBox1")->currentText(); }
    QAbstractItemView *logList() const { return child<QAbstractItemView>(*window, "ListBox1"); }
    // Entry i says "#i" and comes from 127.0.0.2 when i is even, from 127.0.0.3 when it is odd.
    void receiveNumbered(int count);

    QTemporaryDir directory;
    // Declared after the directory and so destroyed before it: the window writes its history file
    // when it goes, and the directory must still be there.
    std::unique_ptr<TForm1> window;
};

// The leading :: is needed, because inside the class the plain name would mean this member and
// call itself.
TForm1Settings ReceiveWindowTest::loopbackSettings() const
{
    return ::loopbackSettings(directory.filePath("iphist.dat"));
}

// Shows the window as well, since the tests check visibility, focus and clicks. If a window
// already exists, the new one is constructed before the old one is destroyed, so both live for a
// moment.
TForm1 &ReceiveWindowTest::makeWindow(TForm1Settings settings)
{
    window = std::make_unique<TForm1>(std::move(settings));
    window->show();
    return *window;
}

// Numbering goes on from the current row count: after receiveNumbered(30), receiveNumbered(1)
// sends "#30" from 127.0.0.2. This holds only while the log has nothing but numbered entries. A
// failed check leaves this helper, not the test that called it.
void ReceiveWindowTest::receiveNumbered(int count)
{
    const int before = window->log().rowCount();
    Peers even(0x7f000002), odd(0x7f000003);
    for (int i = before; i < before + count; ++i) {
        Peer &peer = (i % 2 ? odd : even).next();
        // The leading 1 is the priority byte, so entry 7 is shown as "#7" and raises no notice.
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
    // Runs after a failed test too, so the next one starts without a window left over.
    window.reset();
}

// One row for each control: object name, exact class, position within its parent and text. The &
// in a text marks the mnemonic key and is part of what is compared.
void ReceiveWindowTest::windowDefinition_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    // A default QRect is not valid, which tells the test to leave the geometry unchecked.
    const QRect anywhere;
    QTest::newRow("Label1") << "Label1"
                            << "QLabel" << QRect(18, 15, 34, 16) << "&Host";
    QTest::newRow("ComboBox1") << "ComboBox1"
                               << "QComboBox" << QRect(54, 12, 190, 21) << "";
    QTest::newRow("SpeedButton1") << "SpeedButton1"
                                  << "QToolButton" << QRect(249, 12, 23, 22) << "...";
    QTest::newRow("Label2") << "Label2"
                            << "QLabel" << QRect(0, 39, 52, 16) << "&Message";
    QTest::newRow("Memo1") << "Memo1"
                           << "QPlainTextEdit" << QRect(54, 37, 217, 70) << "Hello";
    QTest::newRow("RadioGroup1") << "RadioGroup1"
                                 << "QGroupBox" << QRect(3, 108, 193, 34) << "Priority";
    QTest::newRow("Button1") << "Button1"
                             << "QPushButton" << QRect(204, 115, 75, 25) << "&Send";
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
    // The drawn size. The listed positions hold at this size, and the stretching test measures its
    // growth from the same 293 pixels.
    QCOMPARE(form.size(), QSize(293, 367));

    QWidget *control = form.findChild<QWidget *>(name);
    QVERIFY(control);
    // This is the name of the object's own class, so a subclass with its own Q_OBJECT would not
    // pass for its base.
    QCOMPARE(control->metaObject()->className(), className);
    if (geometry.isValid())
        QCOMPARE(control->geometry(), geometry);
    // The property that holds the text depends on the class: "title" for a group box, "plainText"
    // for a memo, "text" for labels and buttons.
    const QVariant shown = control->property(qobject_cast<QGroupBox *>(control)        ? "title"
                                             : qobject_cast<QPlainTextEdit *>(control) ? "plainText"
                                                                                       : "text");
    // A splitter or a combo box has no such property and gives an invalid value. That passes when
    // the row expects no text, but a row that expects some still fails.
    if (!text.isEmpty() || shown.isValid())
        QCOMPARE(shown.toString(), text);
}

void ReceiveWindowTest::startsWithLocalAddressAndBroadcastInTheHostBox()
{
    TForm1 &form = makeWindow();
    auto *hosts = child<QComboBox>(form, "ComboBox1");
    QCOMPARE(hosts->currentText(), "10.9.8.7");
    // Index 0: the broadcast address is the first item of the list.
    QCOMPARE(hosts->findText("255.255.255.255"), 0);
    QVERIFY(child<QRadioButton>(form, "RadioGroup1Item0")->isChecked());
    // Receiving: no line about it, no mark on any frame.
    QVERIFY(!child<QLabel>(form, "NotReceivingLine")->isVisible());
    for (const QIcon &frame : form.frames())
        QVERIFY(!markedNotReceiving(frame, 32));

    QStringList tabOrder;
    QWidget *next = hosts;
    // Follows the focus chain from the host box and notes the first four stops. The chain is a
    // ring, so the inner loop ends as long as one visible widget takes the focus.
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
    Peer peer(0x7f000002);
    // The viewer shows the body "x\r\ny\r\n" as "x\ny\n": the priority byte is dropped and the
    // line ends become Qt's. A body without a line end gets one, as "1newer" gives "newer\n" in
    // the next test.
    const QByteArray datagram("1x\r\ny\r\n");
    peer.send(serverAddress(), datagram);
    // The acknowledgement is the datagram itself, byte for byte, with its priority byte and its
    // line ends.
    QCOMPARE(peer.echo(), datagram);

    QTRY_COMPARE(window->log().rowCount(), 1);
    const QString caption = window->log().data(window->log().index(0), Qt::DisplayRole).toString();
    QVERIFY2(caption.startsWith("127.0.0.2 on "), qPrintable(caption));
    QCOMPARE(viewerText(), "x\ny\n");
    QCOMPARE(hostText(), "127.0.0.2");
    QVERIFY(!window->notices().shown());

    // A priority byte with no body is still a message: it gets an entry, and the viewer becomes
    // empty instead of keeping the previous text.
    peer.send(serverAddress(), "1");
    QTRY_COMPARE(window->log().rowCount(), 2);
    QCOMPARE(viewerText(), "");
}

void ReceiveWindowTest::selectingAnOlderEntryShowsItAndItsSender()
{
    makeWindow();
    Peer first(0x7f000002), second(0x7f000003);
    first.send(serverAddress(), "1older");
    // The first message must be logged before the second is sent, so that rows 0 and 1 are known.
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

void ReceiveWindowTest::noticeKeepsToTheScreenAndScrollsItsText()
{
    makeWindow();
    Peer peer(0x7f000002);
    QByteArray words = "0";
    for (int i = 0; words.size() < 8000; ++i)
        words += "word" + QByteArray::number(i) + ' ';
    // One word longer than any screen is wide, as a paragraph pasted without spaces may be.
    const QByteArray unbroken = "0" + QByteArray(3590, 'x');
    const QRect screen = window->screen()->availableGeometry();
    for (const QByteArray &message : {QByteArray("0short"), words, unbroken}) {
        peer.send(serverAddress(), message);
        QTRY_VERIFY(window->notices().shown());
        QMessageBox *box = window->notices().shown();
        QTRY_VERIFY(box->isVisible());
        QVERIFY2(screen.contains(box->frameGeometry()),
                 qPrintable(QString("%1 x %2 on %3 x %4")
                                .arg(box->frameGeometry().width())
                                .arg(box->frameGeometry().height())
                                .arg(screen.width())
                                .arg(screen.height())));
        QAbstractButton *ok = box->button(QMessageBox::Ok);
        QVERIFY(screen.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size())));
        QVERIFY(box->text().endsWith(QString::fromLatin1(message.mid(1))));
        auto *view = box->findChild<QTextEdit *>("NoticeText");
        QVERIFY(view);
        // Wrapped within the field: nothing is cut at the right, and what is too tall scrolls.
        QVERIFY(!view->horizontalScrollBar()->isVisible());
        QVERIFY(view->document()->size().width() <= view->viewport()->width() + 1);
        QCOMPARE(view->verticalScrollBar()->isVisible(), message != "0short");
        if (message != "0short") {
            QVERIFY(view->verticalScrollBar()->maximum() > 0);
            view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
            QTextCursor end(view->document());
            end.movePosition(QTextCursor::End);
            QVERIFY(view->viewport()->rect().contains(view->cursorRect(end)));
        } else {
            // No larger than its text needs.
            const QFontMetrics metrics(view->font());
            const int line = metrics.horizontalAdvance(box->text().section("\r\n", 0, 0));
            QVERIFY2(view->width() <= line + 2 * view->document()->documentMargin() + 2,
                     qPrintable(QString("%1 px for a line of %2").arg(view->width()).arg(line)));
            QVERIFY(view->height() <=
                    2 * metrics.lineSpacing() + 2 * view->document()->documentMargin() + 2);
        }
        QVERIFY(ok->hasFocus());
        QTest::keyClick(ok, Qt::Key_Return);
        QTRY_VERIFY(!window->notices().shown());
    }
}

void ReceiveWindowTest::messageFieldShowsScrollBarsOnlyWhenNeeded()
{
    makeWindow();
    window->show();
    auto *field = child<QPlainTextEdit>(*window, "Memo1");
    QCOMPARE(field->lineWrapMode(), QPlainTextEdit::NoWrap);
    const struct {
        QString text;
        bool across, down;
    } cases[] = {
        {"Hello", false, false},
        {"", false, false},
        {QString(300, u'w'), true, false},
        {QString("line\n").repeated(30), false, true},
        {QString(300, u'w') + QString("\nline").repeated(30), true, true},
        {"Hello again", false, false},
    };
    for (const auto &shown : cases) {
        field->setPlainText(shown.text);
        QTRY_COMPARE(field->horizontalScrollBar()->isVisible(), shown.across);
        QTRY_COMPARE(field->verticalScrollBar()->isVisible(), shown.down);
    }
}

void ReceiveWindowTest::hostTheUserChoseStaysUntilSentSelectedOrEmptied()
{
    ManualPeer silent; // where the test's send goes; it never answers
    TForm1Settings settings = loopbackSettings();
    settings.remotePort = silent.socket.localEndpoint().port;
    makeWindow(std::move(settings));
    QLineEdit *hostBox = child<QComboBox>(*window, "ComboBox1")->lineEdit();
    // Types with key events instead of setEditText(), because QLineEdit reports only a user's
    // editing through textEdited. Backspace on the selected text empties the box before the new
    // text goes in.
    const auto type = [&](const QString &text) {
        hostBox->selectAll();
        QTest::keyClick(hostBox, Qt::Key_Backspace);
        QTest::keyClicks(hostBox, text);
    };
    Peer other(0x7f000003), own(LoopbackIpv4Address);
    // Returns once the message is logged, so the checks after it see its effect. A timeout leaves
    // only this lambda.
    const auto arrive = [&](Peer &from, const QByteArray &text) {
        const int before = window->log().rowCount();
        from.send(serverAddress(), text);
        QTRY_COMPARE(window->log().rowCount(), before + 1);
    };

    // Typed: an arrival is logged, selected and shown, and the host stays.
    type("127.0.0.1");
    arrive(other, "1while you write");
    QCOMPARE(logList()->currentIndex().row(), 0);
    QCOMPARE(viewerText(), "while you write\n");
    QCOMPARE(hostText(), "127.0.0.1");

    // Sent: the next arrival's sender is the destination again.
    child<QPlainTextEdit>(*window, "Memo1")->setPlainText("to the chosen one");
    QTest::mouseClick(child<QPushButton>(*window, "Button1"), Qt::LeftButton);
    QVERIFY(silent.next());
    arrive(other, "1a reply");
    QCOMPARE(hostText(), "127.0.0.3");

    // Typed, then an entry selected: the user chose that entry's sender.
    type("elsewhere");
    arrive(other, "1again");
    QCOMPARE(hostText(), "elsewhere");
    QAbstractItemView *list = logList();
    // Row 0 is "while you write", whereas the newest entry, row 2, is the current one, so this
    // click really changes the selection.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(window->log().index(0)).center());
    QCOMPARE(hostText(), "127.0.0.3");

    // Emptied by the user: arrivals fill it again.
    type("someone");
    hostBox->selectAll();
    QTest::keyClick(hostBox, Qt::Key_Backspace);
    arrive(other, "1into the empty box");
    QCOMPARE(hostText(), "127.0.0.3");

    // This computer's own address (loopback is one) never becomes the destination, also when
    // nothing was chosen.
    arrive(own, "1my own broadcast");
    // The message from the own address is selected and shown like others; the host box alone keeps
    // the earlier sender.
    QCOMPARE(viewerText(), "my own broadcast\n");
    QCOMPARE(hostText(), "127.0.0.3");
}

void ReceiveWindowTest::viewerScrollsAMessageThatDoesNotFit()
{
    makeWindow();
    auto *viewer = child<QPlainTextEdit>(*window, "Memo2");
    QCOMPARE(viewer->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    Peer peer(0x7f000002);
    peer.send(serverAddress(), "1short");
    QTRY_COMPARE(window->log().rowCount(), 1);
    // One turn of the event loop, so that a scroll bar that is due would have appeared.
    QTest::qWait(0);
    QVERIFY(!viewer->verticalScrollBar()->isVisible());

    QByteArray words = "1";
    for (int i = 0; words.size() < 8000; ++i)
        words += "word" + QByteArray::number(i) + ' ';
    // The marker is the last word, so scrolling to the maximum must bring it into view.
    words += "THE-END";
    peer.send(serverAddress(), words);
    QTRY_COMPARE(window->log().rowCount(), 2);
    QTRY_VERIFY(viewer->verticalScrollBar()->isVisible());
    QVERIFY(!viewer->horizontalScrollBar()->isVisible()); // wrapped, not cut
    // Its end can be scrolled into view.
    viewer->verticalScrollBar()->setValue(viewer->verticalScrollBar()->maximum());
    // The rectangle is in viewport coordinates, so it can be compared directly with the viewport's
    // own.
    const QRect end = viewer->cursorRect(viewer->document()->find("THE-END"));
    QVERIFY(viewer->viewport()->rect().contains(end));
}

void ReceiveWindowTest::sendingAreaStretchesWithTheWindowAndTheSplitMoves()
{
    makeWindow();
    const auto geometryOf = [&](const char *name) {
        return child<QWidget>(*window, name)->geometry();
    };
    // As drawn at the drawn size (windowDefinition), and grown by the width the window gains.
    window->resize(1024, 711);
    // 731 pixels: the host box grows from 190 to 921 wide, and the button beside it moves from x
    // 249 to 980 at the same size.
    const int grown = 1024 - 293;
    QTRY_COMPARE(geometryOf("ComboBox1"), QRect(54, 12, 190 + grown, 21));
    QCOMPARE(geometryOf("Memo1"), QRect(54, 37, 217 + grown, 70));
    QCOMPARE(geometryOf("SpeedButton1"), QRect(249 + grown, 12, 23, 22));
    // The Send button neither moves nor grows with the window.
    QCOMPARE(geometryOf("Button1"), QRect(204, 115, 75, 25));
    QCOMPARE(child<QPlainTextEdit>(*window, "Memo1")->lineWrapMode(), QPlainTextEdit::NoWrap);

    // The split between sending area and log still moves, both ways.
    auto *splitter = child<QSplitter>(*window, "Splitter1");
    const int panelHeight = geometryOf("Panel1").height();
    // Handle 1 lies between the first and the second widget; QSplitter keeps handle 0 hidden.
    QSplitterHandle *handle = splitter->handle(1);
    drag(handle, handle->rect().center(), QPoint(0, 120));
    QTRY_COMPARE(geometryOf("Panel1").height(), panelHeight + 120);
    drag(handle, handle->rect().center(), QPoint(0, -200));
    // The second drag starts where the first ended: 120 down and then 200 up leaves the panel 80
    // lower than at the start in height.
    QTRY_COMPARE(geometryOf("Panel1").height(), panelHeight - 80);
    QCOMPARE(geometryOf("ComboBox1"), QRect(54, 12, 190 + grown, 21));

    // Back at the drawn width, and narrower, everything is where it was drawn.
    for (const int width : {293, 200}) {
        window->resize(width, 367);
        QTRY_COMPARE(geometryOf("ComboBox1"), QRect(54, 12, 190, 21));
        QCOMPARE(geometryOf("SpeedButton1"), QRect(249, 12, 23, 22));
    }
}

void ReceiveWindowTest::immediateMessagesQueueNoticesWithoutStoppingReception()
{
    makeWindow();
    Peer peer;
    // The markup and the CRLF in this body are there to show that a notice gives the text as it
    // came.
    peer.send(serverAddress(), "0<b>bold</b>\r\nline");
    QTRY_VERIFY(window->notices().shown());
    QMessageBox *notice = window->notices().shown();
    const QString port = QString::number(peer.socket.localEndpoint().port);
    const QString text = notice->text();
    QVERIFY2(text.startsWith("From 127.0.0.1 port " + port + " on "), qPrintable(text));
    QVERIFY2(text.endsWith(" , message : \r\n <b>bold</b>\r\nline"), qPrintable(text));
    // QMessageBox by default guesses whether a text is rich text. With plain text a sender's <b>
    // stays visible as characters.
    QCOMPARE(notice->textFormat(), Qt::PlainText);
    QCOMPARE(notice->windowTitle(), QApplication::applicationName());
    QCOMPARE(notice->icon(), QMessageBox::NoIcon);
    QVERIFY(notice->isModal());

    // While it is open, the next messages are acknowledged and logged at once.
    QVERIFY(peer.echo());
    // Sent while the modal notice is open. The echo and the new entry show that the notice does
    // not hold up reception.
    peer.send(serverAddress(), "0second");
    QCOMPARE(peer.echo(), QByteArray("0second"));
    QTRY_COMPARE(window->log().rowCount(), 2);
    // The open notice is not counted as waiting: two immediate messages make one shown and one
    // waiting.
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
    Peers peers;
    // Twenty more than may wait. The first is shown and MaxWaitingFromPeers wait, so the last 19
    // get no notice, although they are acknowledged and logged like the rest.
    const int sent = Notices::MaxWaitingFromPeers + 20;
    for (int i = 0; i < sent; ++i) {
        Peer &peer = peers.next();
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
    // A page is one row less than is shown, so that one row stays in view: with 12 rows shown,
    // Page Up from 39 goes to 28 and Page Down from 3 goes to 14.
    const int page = rowsShown(*list) - 1;
    // Below 20 the two full-page cases cannot run into an end of the 40 entries, so the expected
    // rows need no clamping.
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
        // Puts other text into the host box, so that the sender found there afterwards must have
        // come from the key.
        child<QComboBox>(*window, "ComboBox1")->setEditText("elsewhere");
        QTest::keyClick(list, c.key);
        QCOMPARE_EQ(list->currentIndex().row(), c.to);
        // The new current entry must be scrolled fully into view.
        QVERIFY2(list->viewport()->rect().contains(list->visualRect(list->currentIndex())), c.name);
        QCOMPARE_EQ(viewerText(), QString("#%1\n").arg(c.to));
        // When the key moves nothing, no entry is newly selected, and what the host box shows is
        // left open.
        if (c.to != c.from)
            QCOMPARE_EQ(hostText(), numberedSender(c.to));
        // Moving must replace the selection, not extend it.
        QCOMPARE_EQ(list->selectionModel()->selectedRows().size(), 1);
    }
}

void ReceiveWindowTest::wheelAndScrollBarScrollWithoutSelecting()
{
    makeWindow();
    receiveNumbered(40);
    QAbstractItemView *list = logList();
    const int top = topRow(*list);
    // With 12 rows shown, the top one is row 28 and the last is row 39.
    QCOMPARE(top, 40 - rowsShown(*list)); // the newest entry at the bottom

    const QPoint inside = list->viewport()->rect().center();
    // An angle delta of 120 is one notch of an ordinary wheel, which scrolls wheelScrollLines()
    // rows. A positive value scrolls towards older entries.
    QWheelEvent wheelUp(inside, list->viewport()->mapToGlobal(inside), {}, {0, 120}, Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list->viewport(), &wheelUp);
    QCOMPARE(topRow(*list), top - QApplication::wheelScrollLines());
    // Scrolling moves the view only; the newest entry stays current although it may be out of
    // sight.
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

void ReceiveWindowTest::arrivalsAreToldToAScreenReaderAtMostOnceASecond()
{
    makeWindow();
    auto *announcer = window->findChild<ScreenReaderAnnouncer *>();
    QVERIFY(announcer);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(announcer);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Notification);
    QVERIFY(!announcer->isVisible() && announcer->focusPolicy() == Qt::NoFocus);
    QSignalSpy told(announcer, &ScreenReaderAnnouncer::announced);

    // The first at once, with sender and text; a burst after it in one word a second later.
    Peer peer(0x7f000002);
    peer.send(serverAddress(), "1first");
    QTRY_COMPARE(told.size(), 1);
    QCOMPARE(told.at(0).at(0).toString(), "Message from 127.0.0.2: first");
    QCOMPARE(accessible->text(QAccessible::Name), "Message from 127.0.0.2: first");
    QElapsedTimer since;
    since.start();
    for (int i = 0; i < 6; ++i) // within what one peer may send in a row
        peer.send(serverAddress(), "1burst " + QByteArray::number(i));
    QTRY_COMPARE(window->log().rowCount(), 7);
    QTRY_COMPARE_WITH_TIMEOUT(told.size(), 2, 3000);
    QVERIFY(since.elapsed() >= ScreenReaderAnnouncer::LeastIntervalMs - 100);
    QCOMPARE(told.at(1).at(0).toString(), "Message from 127.0.0.2: burst 5 (and 5 more)");
    QTest::qWait(ScreenReaderAnnouncer::LeastIntervalMs + 200);
    QCOMPARE(told.size(), 2); // nothing left over

    // A long text is cut for speech; the window has all of it.
    const QByteArray longText(5000, 'y');
    peer.send(serverAddress(), "1" + longText);
    QTRY_COMPARE(told.size(), 3);
    QCOMPARE(told.at(2).at(0).toString().size(), ScreenReaderAnnouncer::MaxCharacters + 1);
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
        // Row 2 is the newest, and an arrival selects its entry.
        QCOMPARE(entry->state().selected, row == 2);
    }
    QAccessibleInterface *first = log->child(0);
    const QRect shown = list->visualRect(window->log().index(0));
    // childAt() takes screen coordinates, whereas visualRect() gives viewport ones.
    QCOMPARE(log->childAt(list->viewport()->mapToGlobal(shown.center()).x(),
                          list->viewport()->mapToGlobal(shown.center()).y()),
             first);

    // Entries a screen reader knows keep their identity as entries are appended, and it is
    // told which one is current and selected.
    window->activateWindow();
    // An entry counts as focused only in an active window whose list has the focus, so both are
    // arranged before the states are read.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    list->setFocus();
    receiveNumbered(1);
    // The fourth arrival made row 3 current, so Up leads to row 2.
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(log->childCount(), 4);
    // Compares the pointers: the same interface object must still stand for the entry after the
    // list has grown.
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
    // Until the window is exposed there is nothing on the screen to grab.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QAbstractItemView *list = logList();
    // Takes the pixels now on the screen and cuts out the list's part of the window.
    const auto shown = [&] {
        QCoreApplication::processEvents(); // the paint that is due
        const QRect area(list->mapTo(window.get(), QPoint()), list->size());
        return window->screen()->grabWindow(window->winId()).copy(area).toImage();
    };
    // Has the list paint itself completely into a new picture. The format is matched because
    // QImage counts pictures in different formats as unequal.
    const auto afresh = [&] {
        return list->grab().toImage().convertToFormat(shown().format());
    };
    // Gives an empty array when both pictures agree. Otherwise the text names the step, so the
    // failed comparison tells which action left stale pixels, and both pictures are saved to
    // compare.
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
    // This entry arrives while the view is away from the bottom, so the painting has to cope with
    // a scrolled list that grows.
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
    // A few datagrams from each port, a few ports of each address, as the listener answers a
    // port and an address only a few times in a row.
    std::vector<Peer *> peers; // the one that sent each
    Peers office(0x7f000005);
    const int burst = 5000;
    for (int i = 0; i < burst; ++i) {
        peers.push_back(&office.next());
        peers.back()->send(serverAddress(), "1#" + QByteArray::number(i));
        if (i % 200 == 199) // stay within the socket buffers: each 200 are echoed first
            for (int j = i - 199; j <= i; ++j)
                QVERIFY(peers[std::size_t(j)]->echo());
    }
    // The whole burst waits for the window now; what the window is asked next comes between
    // two chunks of it, not after all of them.
    int loggedWhenAsked = -1;
    QMetaObject::invokeMethod(
        window.get(), [&] { loggedWhenAsked = window->log().rowCount(); }, Qt::QueuedConnection);
    QTRY_COMPARE(window->log().rowCount(), burst);
    QVERIFY2(loggedWhenAsked > 0 && loggedWhenAsked < burst,
             qPrintable(QString::number(loggedWhenAsked)));

    // Each sender's in the order sent, each once: the listener's threads, one for each group
    // of senders, hand over in turn.
    std::vector<bool> logged(burst, false);
    std::map<std::uint32_t, int> lastOf;
    for (int row = 0; row < burst; ++row) {
        const LogEntry &entry = window->log().entry(row);
        const int i = entry.datagram.mid(2).toInt();
        QCOMPARE(entry.datagram, "1#" + QByteArray::number(i));
        QVERIFY(!logged[std::size_t(i)]);
        logged[std::size_t(i)] = true;
        QCOMPARE(entry.sender, office.addressOf(unsigned(i)));
        const auto [last, first] = lastOf.try_emplace(entry.sender, i);
        QVERIFY(first || last->second < i);
        last->second = i;
    }
    // As if each had been selected in turn: the newest selected, shown and in view.
    QAbstractItemView *list = logList();
    QCOMPARE(list->currentIndex().row(), burst - 1);
    QCOMPARE(list->selectionModel()->selectedRows(),
             QModelIndexList{window->log().index(burst - 1)});
    QVERIFY(list->viewport()->rect().contains(list->visualRect(list->currentIndex())));
    const LogEntry &newest = window->log().entry(burst - 1);
    QCOMPARE(viewerText(), newest.datagram.mid(1) + "\n");
    QCOMPARE(hostText(), dottedAddress(newest.sender));
}

// One row for each language. The data pairs a body that is valid only in the code page with UTF-8
// text that the code page would accept too, so both the fallback and the precedence of UTF-8 are
// tested.
void ReceiveWindowTest::bodyNotValidInUtf8IsReadInTheLanguagesCodePage_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QByteArray>("codePage"); // empty: the language has none
    QTest::addColumn<QByteArray>("legacy");   // a body in that code page, and its text
    QTest::addColumn<QString>("legacyText");
    QTest::addColumn<QString>("alsoLegacy"); // UTF-8 whose bytes the code page reads as well
    QTest::addColumn<QByteArray>("invalid"); // bytes invalid in both, and what is shown for them
    QTest::addColumn<QString>("invalidText");
    // One bad byte gives one replacement character, and the readable letter before it must
    // survive.
    const QString a = "a" + QString(QChar::ReplacementCharacter);
    // `invalid`: a byte that neither the code page nor UTF-8 reads; none where the code page
    // reads every byte.
    const auto row = [&](const char *locale, const char *codePage, const QByteArray &legacy,
                         const char *text, const char *alsoLegacy, const char *invalid) {
        // Without an invalid byte the body stays empty, and the test leaves that case out.
        const QByteArray bytes = invalid ? "a" + QByteArray(invalid) : QByteArray();
        QTest::newRow(locale) << QByteArray(locale) << QByteArray(codePage) << legacy
                              << QString::fromUtf8(text) << QString::fromUtf8(alsoLegacy) << bytes
                              << (invalid ? a : QString());
    };
    row("zh_TW.UTF-8", "CP950", "\xa7\x41\xa6\x6e\xa1\x41\xa5\x40\xac\xc9", "你好，世界", "é",
        "\xff");
    row("zh_HK.UTF-8", "CP950", "\xad\xbb\xb4\xe4", "香港", "é", "\xff");
    row("zh_CN.UTF-8", "GB18030", "\xc4\xe3\xba\xc3\xa3\xac\xca\xc0\xbd\xe7", "你好，世界", "中文",
        "\xff");
    row("zh_SG.UTF-8", "GB18030", "\xd0\xc2\xbc\xd3\xc6\xc2", "新加坡", "中文", "\xff");
    row("ja_JP.UTF-8", "CP932", "\x93\xfa\x96\x7b\x8c\xea", "日本語", "é", "\xa0");
    row("ko_KR.UTF-8", "CP949", "\xc7\xd1\xb1\xb9\xbe\xee", "한국어", "é", "\xff");
    row("ru_RU.UTF-8", "CP1251", "\xcf\xf0\xe8\xe2\xe5\xf2", "Привет", "Привет", "\x98");
    row("uk_UA.UTF-8", "CP1251", "\xcf\xf0\xe8\xe2\xb3\xf2", "Привіт", "Привіт", "\x98");
    row("bg_BG.UTF-8", "CP1251", "\xc7\xe4\xf0\xe0\xe2\xe5\xe9", "Здравей", "Здравей", "\x98");
    row("sr_RS.UTF-8", "CP1251", "\xc7\xe4\xf0\xe0\xe2\xee", "Здраво", "Здраво", "\x98");
    row("el_GR.UTF-8", "CP1253", "\xc3\xe5\xe9\xdc\x20\xf3\xef\xf5", "Γειά σου", "Γειά σου",
        "\xff");
    row("tr_TR.UTF-8", "CP1254", "\x47\xfc\x6e\x61\x79\x64\xfd\x6e", "Günaydın", "Günaydın",
        "\x81");
    // CP1255 and CP1258 hold each letter back until they know no mark follows it.
    row("he_IL.UTF-8", "CP1255", "\xf9\xec\xe5\xed", "שלום", "é", "\xff");
    row("ar_EG.UTF-8", "CP1256", "\xe3\xd1\xcd\xc8\xc7", "مرحبا", "مرحبا", nullptr);
    row("fa_IR.UTF-8", "CP1256", "\xd3\xe1\xc7\xe3", "سلام", "سلام", nullptr);
    row("de_DE.UTF-8", "CP1252", "\x47\x72\xfc\xdf\x65", "Grüße", "Grüße", "\x81");
    row("fr_FR.UTF-8", "CP1252", "\x54\x72\xe8\x73\x20\x62\x69\x65\x6e", "Très bien", "Très bien",
        "\x81");
    row("es_ES.UTF-8", "CP1252", "\xbf\x51\x75\xe9\x20\x74\x61\x6c\x3f", "¿Qué tal?", "¿Qué tal?",
        "\x81");
    row("pl_PL.UTF-8", "CP1250", "\x5a\x61\xbf\xf3\xb3\xe6", "Zażółć", "Zażółć", "\x81");
    row("cs_CZ.UTF-8", "CP1250", "\x44\x6f\x62\x72\xfd\x20\x64\x65\x6e", "Dobrý den", "Dobrý den",
        "\x81");
    row("lt_LT.UTF-8", "CP1257", "\x41\xe8\x69\xfb", "Ačiū", "Ačiū", "\x81");
    row("th_TH.UTF-8", "CP874", "\xca\xc7\xd1\xca\xb4\xd5", "สวัสดี", "é", "\xdb");
    // The code page writes the tone mark after its letter; the text shows them as one.
    row("vi_VN.UTF-8", "CP1258", "\x56\x69\xea\xf2\x74", "Việt", "Việt", "\x81");
    // No code page of its own: what UTF-8 cannot read stays unread.
    QTest::newRow("hi_IN.UTF-8") << QByteArray("hi_IN.UTF-8") << QByteArray() << QByteArray()
                                 << QString() << QString::fromUtf8("नमस्ते") << QByteArray("a\x81")
                                 << a;
    // UTF-8 peers are no different in a session whose language has no name.
    QTest::newRow("C.UTF-8") << QByteArray("C.UTF-8") << QByteArray() << QByteArray() << QString()
                             << QString::fromUtf8("é") << QByteArray("a\x81") << a;
}

void ReceiveWindowTest::bodyNotValidInUtf8IsReadInTheLanguagesCodePage()
{
    QFETCH(QByteArray, locale);
    QFETCH(QByteArray, codePage);
    QFETCH(QByteArray, legacy);
    QFETCH(QString, legacyText);
    QFETCH(QString, alsoLegacy);
    QFETCH(QByteArray, invalid);
    QFETCH(QString, invalidText);
    // Proves the data before using it: the legacy body must fail as UTF-8 and pass in the code
    // page, the UTF-8 text must pass in the code page as well, and the invalid bytes must fail
    // there. Otherwise a case could succeed without testing the choice.
    if (!codePage.isEmpty()) {
        QVERIFY(!validIn("UTF-8", legacy) && validIn(codePage, legacy));
        QVERIFY(validIn(codePage, alsoLegacy.toUtf8()));
        QVERIFY(invalid.isEmpty() || !validIn(codePage, invalid));
    }
    // Set before the window is made, and held to the end of the test, so that messages are
    // received and shown under this locale.
    const InLocale inLocale(locale);
    QVERIFY2(inLocale.made(), inLocale.missing());
    makeWindow();
    Peer peer;

    struct Case {
        QByteArray datagram;
        QString shown;
    };
    // These bytes can be read both ways, and the UTF-8 reading has to win.
    std::vector<Case> cases{{"1" + alsoLegacy.toUtf8(), alsoLegacy}};
    if (!legacy.isEmpty()) // an Immediately one, to see its notice too
        cases.push_back({"0" + legacy, legacyText});
    if (!invalid.isEmpty())
        cases.push_back({"1" + invalid, invalidText});
    for (const Case &c : cases) {
        const int before = window->log().rowCount();
        peer.send(serverAddress(), c.datagram);
        // The echo carries the bytes as received, whatever character set they are shown in.
        QCOMPARE(peer.echo(), c.datagram);
        QTRY_COMPARE(window->log().rowCount(), before + 1);
        QCOMPARE(viewerText(), c.shown + "\n");
    }
    if (!legacy.isEmpty()) {
        // Only the legacy case has priority 0, so the notice on show must be its own.
        QTRY_VERIFY(window->notices().shown());
        const QString notice = window->notices().shown()->text();
        QVERIFY2(notice.endsWith(" , message : \r\n " + legacyText), qPrintable(notice));
    }
}

void ReceiveWindowTest::ownAddressIsLoggedButNotAcknowledged()
{
    TForm1Settings settings = loopbackSettings();
    settings.addressSource = [] {
        return QStringLiteral("127.0.0.2");
    };
    makeWindow(std::move(settings));
    // The address has to be known before the first datagram goes out, or that one could be
    // answered like any other.
    QTRY_COMPARE(window->ipWatch().CurrentIP(), "127.0.0.2");

    Peer own(0x7f000002), other(0x7f000003);
    own.send(serverAddress(), "1from myself");
    // Silence can be shown only by waiting it out, hence a shorter time than the usual 500 ms.
    QVERIFY(!own.echo(300));
    other.send(serverAddress(), "1from elsewhere");
    // An answer to another sender shows that the listener was running, so the silence before was
    // deliberate.
    QVERIFY(other.echo());
    QTRY_COMPARE(window->log().rowCount(), 2);
}

void ReceiveWindowTest::portTakenShowsStartupError()
{
    UdpSocket holder;
    QCOMPARE(holder.bind({LoopbackIpv4Address, 0}).text(), QString());
    TForm1Settings settings = loopbackSettings();
    settings.serverBinding = holder.localEndpoint();
    const auto tray = testTray(settings, false);
    makeWindow(std::move(settings));

    QMessageBox *box = window->notices().shown();
    QVERIFY(box);
    QCOMPARE(box->icon(), QMessageBox::Critical);
    const QString port = QString::number(holder.localEndpoint().port);
    const QStringList paragraphs = box->text().split("\r\n\r\n");
    QCOMPARE(paragraphs.size(), 2);
    QCOMPARE(paragraphs[0],
             QString::fromUtf8("啟動失敗\r\nCould not bind socket. Address and port are "
                               "already in use."));
    QVERIFY2(paragraphs[1].contains("holds UDP port " + port), qPrintable(paragraphs[1]));
    QVERIFY(!window->udpServer().isActive());
    QVERIFY(window->isVisible());

    // Until the program ends, also once the box is closed.
    box->button(QMessageBox::Ok)->click();
    QTest::qWait(50);
    QCOMPARE(window->windowTitle(), "Quillbeacon (not receiving)");
    (*tray)->setPresent(TrayPresence::Kind::StatusNotifier, true); // a tray that comes later
    auto *trayIcon = window->findChild<QSystemTrayIcon *>("TrayIcon100");
    QVERIFY(trayIcon);
    QCOMPARE(trayIcon->toolTip(),
             "Quillbeacon: not receiving (port " + port + ": Address already in use)");
    // Seen without reading: a line in the window, and a mark on the window's and the tray's
    // icon at each of their sizes, in every frame of the animation.
    auto *line = child<QLabel>(*window, "NotReceivingLine");
    QVERIFY(line->isVisible());
    QCOMPARE(line->text(), "Not receiving: port " + port + ": Address already in use");
    for (const int size : {22, 32}) {
        QVERIFY(markedNotReceiving(QApplication::windowIcon(), size));
        QVERIFY(markedNotReceiving(trayIcon->icon(), size));
        for (const QIcon &frame : window->frames())
            QVERIFY(markedNotReceiving(frame, size));
    }
}

// Beyond the most entries the log holds, the oldest go: the line above the list says how many in
// all, the newest stays selected and shown, and an entry the user selected goes as the others do
// without taking the host box or the viewer with it.
void ReceiveWindowTest::theOldestEntriesGoAndTheLogSaysSo()
{
    // The English catalog: the count's plural forms are there.
    QTranslator english;
    QVERIFY(english.load("quillbeacon_en", ":/i18n"));
    QCoreApplication::installTranslator(&english);
    const auto uninstall = qScopeGuard([&] { QCoreApplication::removeTranslator(&english); });
    TForm1Settings settings = loopbackSettings();
    settings.logEntries = 50;
    makeWindow(std::move(settings));
    auto *line = child<QLabel>(*window, "RemovedLine");
    Peers peers;
    int sent = 0;
    // Numbered from 0 on, each once its echo came back, and then logged.
    const auto receiveNumbered = [&](int count) {
        for (const int end = sent + count; sent < end; ++sent) {
            Peer &peer = peers.next();
            peer.send(serverAddress(), "1#" + QByteArray::number(sent));
            QVERIFY(peer.echo());
        }
        const QByteArray last = "1#" + QByteArray::number(sent - 1);
        const ReceivedLog &log = window->log();
        QTRY_VERIFY(log.rowCount() > 0 && log.entry(log.rowCount() - 1).datagram == last);
    };
    receiveNumbered(50);
    QVERIFY(!line->isVisible());
    receiveNumbered(1);
    QVERIFY(line->isVisible());
    QCOMPARE(line->text(), "1 older message was removed to make room.");
    receiveNumbered(1149);
    QCOMPARE(line->text(), "1,150 older messages were removed to make room.");
    QCOMPARE(window->log().rowCount(), 50);
    QCOMPARE(window->log().entry(0).datagram, "1#1150");
    QAbstractItemView *list = logList();
    QCOMPARE(list->currentIndex().row(), 49);
    QCOMPARE(viewerText(), "#1199\n");
    QVERIFY(list->viewport()->rect().contains(list->visualRect(list->currentIndex())));

    // The user picks the oldest entry; the next arrivals remove it.
    list->setCurrentIndex(window->log().index(0));
    QCOMPARE(viewerText(), "#1150\n");
    receiveNumbered(10);
    QCOMPARE(window->log().entry(0).datagram, "1#1160");
    QCOMPARE(list->currentIndex().row(), 49);
    QCOMPARE(viewerText(), "#1209\n");
    QCOMPARE(list->selectionModel()->selectedRows(), QModelIndexList{window->log().index(49)});
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(list);
    QVERIFY(accessible);
    QCOMPARE(accessible->childCount(), 50);
    QCOMPARE(accessible->child(0)->text(QAccessible::Name), window->log().caption(0));
}

// The listener stops while the program runs (its poll() fails: here because the limit on open
// files falls below what it watches): the window says so as it does when the port cannot be had.
void ReceiveWindowTest::listenerThatStopsIsShownAsNotReceiving()
{
    makeWindow();
    Peer peer;
    peer.send(serverAddress(), "1before");
    QVERIFY(peer.echo());
    QTRY_COMPARE(window->log().rowCount(), 1);
    // The listener waits for the window once its queue is full (the window takes nothing while
    // the test does not run the event loop), and that wait fails once the limit on open files
    // falls below the one descriptor it watches. The senders are made before.
    const int longest = int(MaxDatagramSize);
    const int filling = int(UdpServer::MaxWaitingBytes / (longest + UdpServer::QueuedDatagramCost));
    Peers office(0x7f000005);
    std::vector<Peer *> senders;
    for (int i = 0; i < filling + 400; ++i)
        senders.push_back(&office.next());
    rlimit files{};
    QCOMPARE(::getrlimit(RLIMIT_NOFILE, &files), 0);
    rlimit none = files;
    none.rlim_cur = 0;
    QCOMPARE(::setrlimit(RLIMIT_NOFILE, &none), 0);
    const QByteArray longMessage = "1" + QByteArray(longest - 1, 'x');
    for (Peer *sender : senders) {
        sender->send(serverAddress(), longMessage);
        std::this_thread::sleep_for(std::chrono::microseconds(20)); // within the socket buffers
    }
    // Not Qt's wait: the event loop, too, would meet the limit.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    QCOMPARE(::setrlimit(RLIMIT_NOFILE, &files), 0);

    QTRY_COMPARE(window->windowTitle(), "Quillbeacon (not receiving)");
    const QString port = QString::number(serverAddress().port);
    QVERIFY(window->notices().shown());
    QVERIFY2(window->notices().shown()->text().startsWith("Stopped receiving on port " + port +
                                                          ": Invalid argument."),
             qPrintable(window->notices().shown()->text()));
    auto *line = child<QLabel>(*window, "NotReceivingLine");
    QVERIFY(line->isVisible());
    QCOMPARE(line->text(), "Not receiving: port " + port + ": Invalid argument");
    QVERIFY(markedNotReceiving(QApplication::windowIcon(), 32));
}

void ReceiveWindowTest::historyFileIsWrittenAtTheEnd()
{
    makeWindow();
    // The history records addresses that were seen, so the window must not go before the first is
    // known.
    QTRY_COMPARE(window->ipWatch().CurrentIP(), "10.9.8.7");
    // Destroying the window writes the file, so it can be read only after this.
    window.reset();
    QFile history(directory.filePath("iphist.dat"));
    QVERIFY(history.open(QIODevice::ReadOnly));
    // Other tests use the same path, some with another address, so the exact comparison also
    // requires that nothing of theirs is left in the file.
    QCOMPARE(history.readAll(), QByteArray("10.9.8.7\r\n"));
}

// Supplies main() with a QApplication, which the widgets need. The .moc file is included below
// because a class with Q_OBJECT is declared in a source file, not in a header.
QTEST_MAIN(ReceiveWindowTest)
#include "ReceiveWindowTest.moc"
