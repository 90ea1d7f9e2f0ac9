// SPDX-License-Identifier: GPL-3.0-or-later
#include "LoopbackSettings.h"
#include "windows/NotReceiving.h"
#include "windows/UDPDemo.h"

#include <QtTest>
#include <QtWidgets>

// Drives the main window through tray clicks, minimising, a key press and UDP messages, and checks
// when it hides, when it merely minimises and when its icon animates. Each test calls
// makeWindow(), which builds the window on loopback settings with a tray that the test can switch
// on and off through `tray`; trayIcon() and sendMessage() need that window to exist. Clicks are
// emitted from the tray icon's own signal, messages travel through a real socket, and idle() lets
// queued events run before the next check. cleanup() destroys the window after each test, so the
// next one starts with a new window.
class TrayWindowTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    // Qt Test calls the slot with the _data suffix first to fill the table, then runs the test
    // once for each row; the two names must stay in step.
    void visibilityFollowsTheTrayIcon_data();
    void visibilityFollowsTheTrayIcon();
    void withoutATrayTheWindowStaysAndMinimises();
    void trayThatComesLaterTakesTheIcon_data();
    void trayThatComesLaterTakesTheIcon();
    void animationCyclesAndResumesWhereItStopped();
    void messageToTheActiveWindowStopsTheAnimation();
    void repaintingTheWindowStopsTheAnimation_data();
    void repaintingTheWindowStopsTheAnimation();
    void trayIconCarriesItsTip();

private:
    TForm1 &makeWindow(bool trayShown);
    QSystemTrayIcon *trayIcon() const
    {
        // Looked up anew at each call, because the icon may be made long after the window; null
        // while there is none.
        return window->findChild<QSystemTrayIcon *>("TrayIcon100");
    }
    // The event loop runs dry and waits, as it does when the user does nothing.
    void idle()
    {
        QEventLoop loop;
        // Bounds the loop: without this timer exec() would not return.
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    void sendMessage();
    // Another window takes the activation, as another program's would; the main window stays.
    std::unique_ptr<QWidget> activateAnotherWindow()
    {
        auto other = std::make_unique<QWidget>();
        other->resize(50, 50);
        other->show();
        other->activateWindow();
        // On a timeout the other window is destroyed on return and the caller gets null. On
        // success the caller must keep the pointer, since dropping it closes the window and gives
        // up the activation.
        return QTest::qWaitForWindowActive(other.get()) ? std::move(other) : nullptr;
    }

    QTemporaryDir directory;
    // The QPointer turns null when its TrayPresence is deleted, so this member observes the
    // presence without owning it.
    std::shared_ptr<QPointer<TrayPresence>> tray;
    // Declared after the directory, so that it is destroyed before the directory is removed.
    std::unique_ptr<TForm1> window;
};

TForm1 &TrayWindowTest::makeWindow(bool trayShown)
{
    TForm1Settings settings = loopbackSettings(directory.filePath("iphist.dat"));
    // Has to come before the move below, after which the settings can no longer be relied on.
    tray = testTray(settings, trayShown);
    window = std::make_unique<TForm1>(std::move(settings));
    window->show();
    return *window;
}

void TrayWindowTest::sendMessage()
{
    UdpSocket peer;
    // Port 0 lets the system choose a free port; an empty text means that the bind succeeded.
    QCOMPARE(peer.bind({LoopbackIpv4Address, 0}).text(), QString());
    const int before = window->log().rowCount();
    peer.sendTo(window->udpServer().localEndpoint(), "1ping");
    // Runs the event loop until the message has its row in the log, so a caller can check its
    // effects at once. Exactly one new row must appear.
    QTRY_COMPARE(window->log().rowCount(), before + 1);
}

void TrayWindowTest::cleanup()
{
    window.reset();
}

void TrayWindowTest::visibilityFollowsTheTrayIcon_data()
{
    // Each step: what happens, then whether the window is visible and its Tag.
    QTest::addColumn<QStringList>("steps");
    // The three lists run in parallel: entry i of the last two is the state after step i, so they
    // need as many entries as there are steps.
    QTest::addColumn<QList<bool>>("visible");
    QTest::addColumn<QList<int>>("tags");
    // The first idle hides the window that makeWindow() showed, with Tag still 0. The first click
    // shows it and sets Tag to -1, where it stays even when the second click hides the window
    // again.
    QTest::newRow("start hidden, click shows, click hides")
        << QStringList{"idle", "left", "idle", "left", "idle"}
        << QList<bool>{false, true, true, false, false} << QList<int>{0, -1, -1, -1, -1};
    // The expected false directly at "minimise", before the next idle, demands that hiding happens
    // within the state change itself.
    QTest::newRow("minimise hides, click shows it normal")
        << QStringList{"idle", "left", "minimise", "idle", "left"}
        << QList<bool>{false, true, false, false, true} << QList<int>{0, -1, -1, -1, -1};
    QTest::newRow("right button does nothing")
        << QStringList{"idle", "right", "left", "right"} << QList<bool>{false, false, true, true}
        << QList<int>{0, 0, -1, -1};
}

void TrayWindowTest::visibilityFollowsTheTrayIcon()
{
    QFETCH(QStringList, steps);
    QFETCH(QList<bool>, visible);
    QFETCH(QList<int>, tags);
    makeWindow(true);
    QVERIFY(trayIcon());
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const QString &step = steps[i];
        // A step with an unknown name does nothing, yet its expected state is still checked.
        if (step == "idle")
            idle();
        else if (step == "left")
            Q_EMIT trayIcon()->activated(QSystemTrayIcon::Trigger);
        else if (step == "right")
            Q_EMIT trayIcon()->activated(QSystemTrayIcon::Context);
        else if (step == "minimise")
            window->setWindowState(window->windowState() | Qt::WindowMinimized);
        QVERIFY2(window->isVisible() == visible[i], qPrintable(step));
        QVERIFY2(window->Tag == tags[i], qPrintable(step));
        if (window->isVisible())
            QVERIFY2(!window->isMinimized(), qPrintable(step)); // shown in its normal state
    }
}

void TrayWindowTest::withoutATrayTheWindowStaysAndMinimises()
{
    makeWindow(false);
    idle();
    QVERIFY(window->isVisible());
    window->setWindowState(window->windowState() | Qt::WindowMinimized);
    idle();
    // Qt counts a minimised window as visible, so isVisible() is what tells minimising from
    // hiding.
    QVERIFY(window->isVisible());
    QVERIFY(window->isMinimized());
}

void TrayWindowTest::trayThatComesLaterTakesTheIcon_data()
{
    QTest::addColumn<bool>("used");
    QTest::newRow("the window untouched, as at a login") << false;
    QTest::newRow("a key pressed in the window meanwhile") << true;
}

// Qt decides at the first icon, for the whole run, whether the tray over D-Bus exists: the icon
// waits for the desktop to tell of a tray. Until then, and after the tray has gone, the window
// behaves as on a desktop without one; a tray that comes takes the window only if nobody has
// used it yet.
void TrayWindowTest::trayThatComesLaterTakesTheIcon()
{
    QFETCH(bool, used);
    makeWindow(false);
    idle();
    QVERIFY(window->isVisible());
    QVERIFY2(!trayIcon(), "no icon before a tray is there");
    // Minimising and restoring must not count as use: in the untouched row the window is still
    // expected to hide when the tray comes.
    window->setWindowState(window->windowState() | Qt::WindowMinimized);
    idle();
    QVERIFY(window->isVisible() && window->isMinimized());
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    idle();
    if (used)
        QTest::keyClick(window->findChild<QPlainTextEdit *>("Memo1"), Qt::Key_A);

    (*tray)->setPresent(TrayPresence::Kind::StatusNotifier, true);
    // No idle() comes before this check, so the icon has to be made within setPresent().
    QVERIFY2(trayIcon(), "the tray's arrival makes the icon at once");
    QVERIFY(trayIcon()->isVisible());
    idle();
    QCOMPARE(window->isVisible(), used);
    // Only the untouched window is hidden here and needs a click; a click on a visible one would
    // hide it.
    if (!used)
        Q_EMIT trayIcon()->activated(QSystemTrayIcon::Trigger);
    QVERIFY(window->isVisible());
    window->setWindowState(window->windowState() | Qt::WindowMinimized);
    idle();
    QVERIFY2(!window->isVisible(), "with a tray, minimising hides");
    Q_EMIT trayIcon()->activated(QSystemTrayIcon::Trigger);
    QVERIFY(window->isVisible() && !window->isMinimized());

    (*tray)->setPresent(TrayPresence::Kind::StatusNotifier, false); // the panel went
    QVERIFY2(trayIcon(), "the icon stays for the tray's return");
    window->setWindowState(window->windowState() | Qt::WindowMinimized);
    idle();
    QVERIFY2(window->isVisible() && window->isMinimized(), "without it, minimising minimises");
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    (*tray)->setPresent(TrayPresence::Kind::StatusNotifier, true); // and came back
    idle();
    QVERIFY2(window->isVisible(), "a tray's return leaves the window where it is");

    // Only the tray of the kind that holds the icon counts.
    (*tray)->setPresent(TrayPresence::Kind::StatusNotifier, false);
    (*tray)->setPresent(TrayPresence::Kind::XEmbed, true);
    // The icon was made for StatusNotifier, which is now gone, so the XEmbed tray must not make
    // minimising hide the window.
    window->setWindowState(window->windowState() | Qt::WindowMinimized);
    idle();
    QVERIFY(window->isVisible() && window->isMinimized());
}

void TrayWindowTest::animationCyclesAndResumesWhereItStopped()
{
    makeWindow(true);
    idle(); // hidden, so not the active window
    QVERIFY(!window->isVisible());
    const QList<QIcon> &frames = window->frames();
    QCOMPARE(frames.size(), 7);
    // Each frame stands on the panel's own colour, at every size a tray takes, marked or not.
    for (int index = 0; index < frames.size(); ++index)
        for (const QIcon &frame : {frames[index], notReceivingIcon(frames[index])})
            for (const QSize &size : frame.availableSizes()) {
                // A device pixel ratio of 1.0 makes the image exactly as large as the size asked
                // for, so the corner coordinates hold.
                const QImage image = frame.pixmap(size, 1.0).toImage();
                QCOMPARE(image.size(), size);
                // The last valid coordinates: a 16 px frame gives 15, so the corners lie at 0 and
                // 15 and the opaque point below at (7, 11).
                const int w = size.width() - 1, h = size.height() - 1;
                for (const QPoint corner : {QPoint(0, 0), QPoint(w, 0), QPoint(0, h), QPoint(w, h)})
                    QVERIFY2(image.pixelColor(corner).alpha() == 0,
                             qPrintable(QString("frame %1 at %2 px: corner %3,%4 alpha %5")
                                            .arg(index)
                                            .arg(size.width())
                                            .arg(corner.x())
                                            .arg(corner.y())
                                            .arg(image.pixelColor(corner).alpha())));
                QCOMPARE(image.pixelColor(w / 2, h * 3 / 4).alpha(), 255); // the tower
            }
    // QIcon has no equality operator; copies of an icon share its cache key, which identifies the
    // frame here and below.
    QCOMPARE(QApplication::windowIcon().cacheKey(), frames[0].cacheKey());

    QList<int> shown; // the frame each tick showed
    connect(&window->animation(), &QTimer::timeout, this, [&] {
        for (int frame = 0; frame < frames.size(); ++frame)
            if (QApplication::windowIcon().cacheKey() == frames[frame].cacheKey())
                shown << frame;
        QCOMPARE(trayIcon()->icon().cacheKey(), QApplication::windowIcon().cacheKey());
    });

    sendMessage();
    QVERIFY(window->animation().isActive());
    QCOMPARE(window->animation().interval(), 150);
    QTRY_VERIFY_WITH_TIMEOUT(shown.size() >= 5, 3000);
    sendMessage(); // a second message does not restart the cycle
    // Nine ticks are more than the seven frames, so the cycle has wrapped at least once.
    QTRY_VERIFY_WITH_TIMEOUT(shown.size() >= 9, 3000);

    Q_EMIT trayIcon()->activated(QSystemTrayIcon::Trigger); // shown: the animation stops
    QVERIFY(!window->animation().isActive());
    const int last = shown.last();
    QCOMPARE(QApplication::windowIcon().cacheKey(), frames[last].cacheKey());

    Q_EMIT trayIcon()->activated(QSystemTrayIcon::Trigger); // hidden again
    sendMessage();
    const qsizetype before = shown.size();
    QTRY_VERIFY_WITH_TIMEOUT(shown.size() > before, 3000);
    // The animation goes on after the frame it stopped at: 4 is followed by 5, and 6 by 0.
    QCOMPARE(shown[before], (last + 1) % 7);
    // Checks the whole record, so neither the second message nor the pause may skip or repeat a
    // frame.
    for (qsizetype i = 1; i < shown.size(); ++i)
        QCOMPARE(shown[i], (shown[i - 1] + 1) % 7);
}

void TrayWindowTest::messageToTheActiveWindowStopsTheAnimation()
{
    makeWindow(false);
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // Held until the end of the test, so that the other window exists while the activation moves.
    const auto other = activateAnotherWindow();
    QVERIFY(other);
    sendMessage(); // to the window behind another one: the icon starts
    QVERIFY(window->animation().isActive());
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QVERIFY2(window->animation().isActive(), "activation alone goes on animating");
    sendMessage();
    QVERIFY(!window->animation().isActive());
}

void TrayWindowTest::repaintingTheWindowStopsTheAnimation_data()
{
    QTest::addColumn<QString>("repaint");
    QTest::newRow("redrawn as a whole") << "update";
    QTest::newRow("resized") << "resize";
}

void TrayWindowTest::repaintingTheWindowStopsTheAnimation()
{
    QFETCH(QString, repaint);
    makeWindow(false);
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // The window must be inactive when the message comes, because a message to the active window
    // stops the animation.
    const auto other = activateAnotherWindow();
    QVERIFY(other);
    sendMessage();
    idle(); // the log, the viewer and the host box redraw themselves for the arrival
    QVERIFY2(window->animation().isActive(), "controls that redraw leave the animation running");
    if (repaint == "update")
        window->update();
    else
        window->resize(window->size() + QSize(10, 10));
    // update() only queues a repaint; it is delivered while the loop runs here.
    idle();
    QVERIFY(!window->animation().isActive());
}

void TrayWindowTest::trayIconCarriesItsTip()
{
    makeWindow(true);
    QCOMPARE(trayIcon()->toolTip(), "Quillbeacon");
    QWidget other;
    auto presence = std::make_unique<TrayPresence>();
    // Set before the presence is handed over, so that AddTrayIcon() finds a tray and makes the
    // icon at once.
    presence->setPresent(TrayPresence::Kind::XEmbed, true);
    AddTrayIcon(&other, QApplication::windowIcon(), QString(100, u'x'), std::move(presence));
    auto *otherIcon = other.findChild<QSystemTrayIcon *>("TrayIcon100");
    QVERIFY(otherIcon);
    // The tip of 100 characters is cut to 63.
    QCOMPARE(otherIcon->toolTip().size(), 63);
    DeleteTrayIcon(&other, QApplication::windowIcon());
    // Checked without running the event loop, so the icon must be gone as soon as DeleteTrayIcon()
    // returns.
    QVERIFY(!other.findChild<QSystemTrayIcon *>("TrayIcon100"));
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TrayWindowTest)
#include "TrayWindowTest.moc"
