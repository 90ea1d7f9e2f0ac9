// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaretBlink.h"

#include <QEvent>
#include <QGuiApplication>
#include <QStyleHints>

// A single-shot timer, restarted by the input events an application-wide filter sees, zeroes the
// flash time when it runs out; the next such event restores the value saved here.
CaretBlink::CaretBlink(std::chrono::milliseconds timeout, QObject *parent)
    : QObject(parent), flashTime_(QGuiApplication::styleHints()->cursorFlashTime())
{
    idle_.setSingleShot(true);
    idle_.setInterval(timeout);
    connect(&idle_, &QTimer::timeout, this, &CaretBlink::stop);
    QCoreApplication::instance()->installEventFilter(this);
    idle_.start();
}

CaretBlink::~CaretBlink()
{
    // The style hints outlive this object and may still hold stop()'s 0.
    QGuiApplication::styleHints()->setCursorFlashTime(flashTime_);
}

bool CaretBlink::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn: // e.g. the window shown again from the tray
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::InputMethod:
    case QEvent::Wheel:
        // Inactive means stop() has run: the hint is rewritten once per pause, not at every key.
        if (!idle_.isActive())
            QGuiApplication::styleHints()->setCursorFlashTime(flashTime_);
        idle_.start();
        break;
    default:
        break;
    }
    // True would keep the event from its receiver.
    return false;
}

void CaretBlink::stop()
{
    QGuiApplication::styleHints()->setCursorFlashTime(0); // the caret is drawn and stays
}
