// SPDX-License-Identifier: GPL-3.0-or-later
// TForm1's handlers for the tray and for the window's visibility: hidden at the start once a tray
// has come, shown again from the tray, and the attention animation's frames.
#include "UDPDemo.h"
#include "platform/desktop/WaylandActivation.h"

#include <QApplication>
#include <QCloseEvent>
#include <QWindow>

void TForm1::FormShow()
{
    Timer1.stop();
}

void TForm1::FormPaint()
{
    Timer1.stop();
}

void TForm1::showEvent(QShowEvent *event)
{
    TrayWindow::showEvent(event);
    // Spontaneous show events come from the window system, e.g. when a minimised window is
    // restored; only showing the window counts, and a restored window repaints anyway.
    if (!event->spontaneous())
        FormShow();
}

void TForm1::paintEvent(QPaintEvent *event)
{
    TrayWindow::paintEvent(event);
    // The window's background is repainted when the whole window is: exposed, resized or redrawn
    // as a whole. A control that redraws itself (the host box given an arrival's sender, a
    // blinking caret) has Qt paint the window only under that control.
    if (event->region().boundingRect() == rect())
        FormPaint();
}

bool TForm1::event(QEvent *event)
{
    if (auto message = WindowMessageFor(event, this)) {
        WndProc(*message);
        if (event->type() != QEvent::WindowStateChange)
            return true;
    }
    return TrayWindow::event(event);
}

void TForm1::WndProc(WindowMessage &message)
{
    // Without a tray, hiding the window would lose it: then it minimises as usual.
    const bool minimise =
        message.message == SystemCommandMessage && message.wParam == MinimizeCommand;
    // Hidden, the window keeps its minimised state until a click on the tray icon shows it in its
    // normal state: leaving that state earlier would map it again on X, and it would flash.
    const bool wasVisible = isVisible();
    if (!minimise || IsTrayIconShown(this))
        HandleTrayMessage(message, this);
    if (message.lParam == LeftButtonDown)
        Tag = -1;
    if (!wasVisible && isVisible())
        notices_.takeFocus();
}

void TForm1::MyIdleHandler()
{
    // Its one job is done at the first idle moment once the desktop has told of its trays: later
    // ones find the window hidden until a click shows it, and the click sets Tag.
    if (!IsTrayPresenceKnown(this))
        return;
    disconnect(idleConnection_);
    if (Tag != 0)
        return;
    if (IsTrayIconShown(this)) {
        hide();
        emit placedAtStart(true);
    } else {
        waitForATray();
        emit placedAtStart(false);
    }
}

// At a login the panel may come after the program: its tray takes the window as if it had been
// there at the start, unless the user has begun to use the window meanwhile.
void TForm1::waitForATray()
{
    trayConnection_ = OnTrayPresenceChanged(this, this, [this] {
        if (Tag == 0 && IsTrayIconShown(this)) {
            stopWaitingForATray();
            hide();
            emit placedAtStart(true);
        }
    });
    QCoreApplication::instance()->installEventFilter(this);
}

void TForm1::stopWaitingForATray()
{
    disconnect(trayConnection_);
    QCoreApplication::instance()->removeEventFilter(this);
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    // A key or a click in the window: the user has it in use, and a tray that comes later
    // leaves it where it is.
    const QEvent::Type type = event->type();
    if ((type == QEvent::KeyPress || type == QEvent::MouseButtonPress) && watched->isWidgetType() &&
        static_cast<QWidget *>(watched)->window() == this) {
        Tag = -1;
        stopWaitingForATray();
    }
    return TrayWindow::eventFilter(watched, event);
}

void TForm1::Timer1Timer()
{
    QApplication::setWindowIcon(ImageList1[Timer1.Tag]);
    ModifyTrayIcon(this, QApplication::windowIcon(), trayTip_);
    if (++Timer1.Tag > ImageList1.size() - 1)
        Timer1.Tag = 0;
}

void TForm1::closeEvent(QCloseEvent *event)
{
    event->accept();
    QApplication::quit();
}

void TForm1::showForward(const QByteArray &activationToken)
{
    Tag = -1; // shown for good, as a click on the tray icon does
    stopWaitingForATray();
    const bool wasVisible = isVisible();
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    if (QWindow *window = windowHandle())
        activateWithToken(*window, activationToken);
    if (!wasVisible)
        notices_.takeFocus();
}
