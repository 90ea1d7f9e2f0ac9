// SPDX-License-Identifier: GPL-3.0-or-later
#include "LoopbackPeer.h"
#include "LoopbackSettings.h"
#include "model/MessageText.h"
#include "windows/GetComputers.h"
#include "windows/UDPDemo.h"

#include <QtTest>
#include <QtWidgets>

namespace {

// Searches the whole tree below the parent and gives null when no object has both this type and
// this name. The tests use the result unchecked, so a renamed control crashes them instead of
// failing a comparison.
template <typename T> T *child(const QObject &parent, const char *name)
{
    return parent.findChild<T *>(QLatin1String(name));
}

} // namespace

// QtTest calls init before and cleanup after each data row, so every row gets its own window and
// peer. Only the directory outlives a row.
class KeysWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void controlReturnInTheMessageSends_data();
    void controlReturnInTheMessageSends();
    void keysOnTheFocusedSendButtonPressIt_data();
    void keysOnTheFocusedSendButtonPressIt();
    void returnInTheHostBoxMovesToTheMessage();
    void mnemonics_data();
    void mnemonics();
    void captionsShowTheLetterAndNamesStayWords();
    void toolButtonsHaveTipsAndTakeTheKeyboard();
    void escapeClosesANotice_data();
    void escapeClosesANotice();
    void noticeTextIsCopiedWithItsCommandsWhole();

private:
    QWidget *focused() const { return QApplication::focusWidget(); }
    // What the window sent, empty when nothing came (a message is never empty).
    QByteArray sent(int waitMs = 1000)
    {
        // Takes one datagram from the peer, so a second call looks at the next message. Tests that
        // expect silence pass 200 ms and compare with an empty array.
        const auto datagram = receiver->next(waitMs);
        return datagram ? datagram->bytes : QByteArray();
    }
    QPlainTextEdit *message() const { return child<QPlainTextEdit>(*window, "Memo1"); }
    QComboBox *hosts() const { return child<QComboBox>(*window, "ComboBox1"); }

    QTemporaryDir directory;
    // The far end of the window's messages. It exists before the window, because its port goes
    // into the window's settings.
    std::unique_ptr<ManualPeer> receiver;
    std::unique_ptr<TForm1> window;
};

void KeysWindowTest::init()
{
    receiver = std::make_unique<ManualPeer>();
    // The settings must be complete before they are moved into the window below.
    TForm1Settings settings = loopbackSettings(directory.filePath("iphist.dat"));
    settings.remotePort = receiver->socket.localEndpoint().port;
    // Hands out a default-constructed set on each call, with nothing filled in by the test.
    settings.networkProviders = [] {
        return NetworkProviders{};
    };
    window = std::make_unique<TForm1>(std::move(settings));
    window->show();
    window->activateWindow();
    // Focus and Alt shortcuts work only in an active window: without one,
    // QApplication::focusWidget() is null. A failure here keeps the test function from running.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    hosts()->setEditText("127.0.0.1");
}

void KeysWindowTest::cleanup()
{
    // The reverse of init: the window goes while the peer it sends to still exists.
    window.reset();
    receiver.reset();
}

void KeysWindowTest::controlReturnInTheMessageSends_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    // A value must have exactly the type of its column. Qt::ControlModifier alone is a single enum
    // value and is wrapped, while the combination in the next row already has the flags type.
    QTest::newRow("Ctrl+Return") << Qt::Key_Return << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("Ctrl+Enter on the keypad")
        << Qt::Key_Enter << (Qt::ControlModifier | Qt::KeypadModifier);
}

void KeysWindowTest::controlReturnInTheMessageSends()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    message()->setFocus();
    // The message box starts with "Hello". From its end, Return and the typed word give
    // "Hello\nworld".
    message()->moveCursor(QTextCursor::End);
    QTest::keyClick(message(), Qt::Key_Return);
    QTest::keyClicks(message(), "world");
    // The wait must come before the Ctrl key: a message sent by plain Return would otherwise be
    // taken for the one expected below.
    QCOMPARE(sent(200), QByteArray()); // Return alone starts a line
    QCOMPARE(message()->toPlainText(), "Hello\nworld");

    QTest::keyClick(message(), key, modifiers);
    // Each line break travels as "\r\n", though the box itself holds "\n".
    QCOMPARE(sent(), QByteArray("0Hello\r\nworld"));
    // The sending key neither adds a line nor clears the box.
    QCOMPARE(message()->toPlainText(), "Hello\nworld");
}

void KeysWindowTest::keysOnTheFocusedSendButtonPressIt_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::newRow("Return") << Qt::Key_Return;
    QTest::newRow("Enter") << Qt::Key_Enter;
    QTest::newRow("Space") << Qt::Key_Space;
}

// Space presses any Qt button, but Return and Enter depend on the button's default settings or on
// the platform, so each key has its own row.
void KeysWindowTest::keysOnTheFocusedSendButtonPressIt()
{
    QFETCH(Qt::Key, key);
    auto *send = child<QPushButton>(*window, "Button1");
    send->setFocus();
    QTest::keyClick(send, key);
    QCOMPARE(sent(), QByteArray("0Hello"));
}

void KeysWindowTest::returnInTheHostBoxMovesToTheMessage()
{
    hosts()->setFocus();
    // The key goes to whatever holds the focus after setFocus, as it would when typed.
    QTest::keyClick(focused(), Qt::Key_Return);
    QCOMPARE(focused(), message());
    QCOMPARE(hosts()->currentText(), "127.0.0.1");
    QCOMPARE(sent(200), QByteArray());
}

void KeysWindowTest::mnemonics_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QString>("focus");   // the control that has the focus after the key
    QTest::addColumn<QString>("checked"); // the priority chosen after it
    QTest::addColumn<bool>("sends");
    QTest::newRow("Alt+H") << Qt::Key_H << "ComboBox1"
                           << "RadioGroup1Item0" << false;
    QTest::newRow("Alt+M") << Qt::Key_M << "Memo1"
                           << "RadioGroup1Item0" << false;
    QTest::newRow("Alt+N") << Qt::Key_N << "RadioGroup1Item1"
                           << "RadioGroup1Item1" << false;
    // The focus stays where the test put it, on the list.
    QTest::newRow("Alt+S") << Qt::Key_S << "ListBox1" // Send does not take it
                           << "RadioGroup1Item0" << true;
}

void KeysWindowTest::mnemonics()
{
    QFETCH(Qt::Key, key);
    QFETCH(QString, focus);
    QFETCH(QString, checked);
    QFETCH(bool, sends);
    child<QAbstractItemView>(*window, "ListBox1")->setFocus(); // a control without a letter
    // The key goes to the window rather than to a control, so only the mnemonic can lead it to its
    // target.
    QTest::keyClick(window.get(), key, Qt::AltModifier);
    QCOMPARE(focused(), window->findChild<QWidget *>(focus));
    // A mnemonic clicks a radio button with a short animation, and the button is checked only when
    // that ends. Hence the polling, while the focus has already moved.
    QTRY_VERIFY(window->findChild<QRadioButton *>(checked)->isChecked());
    // Rows that send wait up to 1000 ms for the message; the others must stay silent for 200 ms.
    QCOMPARE(sent(sends ? 1000 : 200).isEmpty(), !sends);

    // Alt+I takes the priority back.
    QTest::keyClick(window.get(), Qt::Key_I, Qt::AltModifier);
    // After Alt+N this changes the choice; in the other rows the first item is already checked and
    // only the focus moves.
    QTRY_VERIFY(child<QRadioButton>(*window, "RadioGroup1Item0")->isChecked());
    QCOMPARE(focused(), child<QRadioButton>(*window, "RadioGroup1Item0"));
}

void KeysWindowTest::captionsShowTheLetterAndNamesStayWords()
{
    // A label and the control it stands for share one word, since the control has no caption of
    // its own to be named by.
    const std::pair<const char *, QString> named[] = {
        {"Label1", "Host"},
        {"ComboBox1", "Host"},
        {"Label2", "Message"},
        {"Memo1", "Message"},
        {"RadioGroup1Item0", "Immediately"},
        {"RadioGroup1Item1", "Normal"},
        {"Button1", "Send"},
    };
    for (const auto &[name, word] : named) {
        QWidget *control = window->findChild<QWidget *>(name);
        // A screen reader finds the host box by its edit field, where the focus goes.
        QWidget *read = control == hosts() ? hosts()->lineEdit() : control;
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(read);
        QCOMPARE(accessible->text(QAccessible::Name), word);
        // The combo box and the message box have no "text" property, so only their accessible
        // names are checked. For the others the caption is the same word with its mnemonic in
        // front, such as "&Host".
        if (const QVariant caption = control->property("text"); caption.isValid())
            QCOMPARE(caption.toString(), u'&' + word);
    }
}

void KeysWindowTest::toolButtonsHaveTipsAndTakeTheKeyboard()
{
    auto *pick = child<QToolButton>(*window, "SpeedButton1");
    QCOMPARE(pick->toolTip(), "Pick a computer on the network");
    child<QRadioButton>(*window, "RadioGroup1Item1")->setFocus();
    QTest::keyClick(focused(), Qt::Key_Tab);
    QCOMPARE(focused(), pick);
    QTest::keyClick(pick, Qt::Key_Space);
    TFmComputers *picker = nullptr;
    // The search is repeated until the picker exists, and the assignment inside the condition
    // keeps the pointer for the lines below.
    QTRY_VERIFY((picker = window->findChild<TFmComputers *>()));

    // Both windows have a button of this name, and the picker is itself below the main window, so
    // the search has to start at the picker.
    auto *refresh = child<QToolButton>(*picker, "SpeedButton1");
    QCOMPARE(refresh->toolTip(), "Ask the network again");
    QTRY_VERIFY(picker->isActiveWindow());
    QTRY_VERIFY(!picker->asking()); // keys wait until the domains are in
    child<QTreeWidget>(*picker, "TreeView1")->setFocus();
    QTest::keyClick(focused(), Qt::Key_Tab);
    QCOMPARE(focused(), refresh);
    picker->reject();
}

void KeysWindowTest::escapeClosesANotice_data()
{
    QTest::addColumn<bool>("error");
    QTest::newRow("notice") << false;
    QTest::newRow("error box") << true;
}

void KeysWindowTest::escapeClosesANotice()
{
    QFETCH(bool, error);
    Notices &notices = window->notices();
    // The callback holds a reference to this local. Only the plain notice gets a callback, so the
    // flag stays false in the error row.
    bool closed = false;
    if (error)
        notices.postError("Something failed");
    else
        notices.postNotice("Something happened", [&closed] { closed = true; });
    // Waits behind the first one. Its text showing up later proves that Escape closed the first
    // and let the queue go on.
    notices.postNotice("The next one");
    QMessageBox *box = notices.shown();
    QVERIFY(box);
    QTRY_VERIFY(box->isActiveWindow());
    QTest::keyClick(box, Qt::Key_Escape);
    QTRY_COMPARE(notices.shown()->text(), "The next one");
    QCOMPARE(closed, !error); // as OK does: what waits on the notice runs
}

void KeysWindowTest::noticeTextIsCopiedWithItsCommandsWhole()
{
    Notices &notices = window->notices();
    const QString text = sendFailedText("a-computer", SendFailure::PortClosed, {}, 7);
    notices.postNotice(text);
    QMessageBox *box = notices.shown();
    QVERIFY(box);
    QTRY_VERIFY(box->isActiveWindow());
    auto *view = box->findChild<QTextEdit *>("NoticeText");
    QVERIFY(view && view->isVisible());
    // The text edit gives back "\n" for every line break, so the expected text is converted, in a
    // copy because replace changes its string in place.
    QCOMPARE(view->toPlainText(), QString(text).replace("\r\n", "\n"));
    QCOMPARE(view->horizontalScrollBar()->isVisible(), false); // wide enough for its commands
    QStringList commands;
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next())
        if (block.text().startsWith("sudo ")) {
            // Each line of the notice is a block of its own, and lineCount tells over how many
            // rows wrapping spreads it.
            commands << block.text();
            QCOMPARE(block.layout()->lineCount(), 1); // never broken at a hyphen
        }
    // The exact list also catches a command that is missing, added or out of order; the loop alone
    // would pass with none.
    QCOMPARE(commands, (QStringList{"sudo ufw allow Quillbeacon",
                                    "sudo firewall-cmd --permanent --add-service=quillbeacon",
                                    "sudo firewall-cmd --reload"}));
    // A sentence longer than the notice is wide still wraps.
    QVERIFY(view->document()->findBlockByNumber(1).layout()->lineCount() > 1);

    // The keyboard: OK first, then the text, where the keys of a selection and a copy work.
    QCOMPARE(focused(), box->button(QMessageBox::Ok));
    QTest::keyClick(focused(), Qt::Key_Tab);
    QCOMPARE(focused(), view);
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), view->toPlainText());
    // The mouse: a drag over the first line selects it.
    view->moveCursor(QTextCursor::Start);
    // The rectangle is in the coordinates of the viewport, which is why the mouse events go there
    // and not to the view.
    const QRect first = view->cursorRect();
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, first.center());
    QTest::mouseMove(view->viewport(), first.center() + QPoint(80, 0));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, first.center() + QPoint(80, 0));
    QVERIFY(view->textCursor().hasSelection());
    // The drag starts before the first character and stays at one height, so the selection is a
    // piece of the first line and holds no paragraph separator.
    QVERIFY(QString(text).startsWith(view->textCursor().selectedText()));
    // A screen reader reads it as text it may select, not as a label.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(view);
    QVERIFY(accessible && accessible->textInterface());
    QCOMPARE(accessible->textInterface()->text(0, accessible->textInterface()->characterCount()),
             view->toPlainText());
    QVERIFY(accessible->state().readOnly && accessible->state().selectableText);

    // Return in the text is still the notice's OK.
    QTest::keyClick(view, Qt::Key_Return);
    // No other notice was posted, so none is shown once this one closes.
    QTRY_VERIFY(!notices.shown());
}

// The class with Q_OBJECT is declared in a .cpp, so its moc output has to be included here, after
// the class.
QTEST_MAIN(KeysWindowTest)
#include "KeysWindowTest.moc"
