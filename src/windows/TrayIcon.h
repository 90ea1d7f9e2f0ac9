// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The tray routines, usable for any window: each window has at most one tray icon, and what
// happens over it reaches the window as a window message.

#include "platform/desktop/TrayPresence.h"

#include <QEvent>
#include <QIcon>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

// The messages a window sees from its tray icon and its system menu.
struct WindowMessage {
    unsigned message = 0;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
};

inline constexpr unsigned TrayIconIdentifier = 100;
inline constexpr unsigned TrayCallbackMessage = 1025;   // sent to the window; lParam says what
inline constexpr unsigned SystemCommandMessage = 0x112; // wParam names the command
inline constexpr std::uintptr_t MinimizeCommand = 0xF020;
inline constexpr std::intptr_t LeftButtonDown = 0x201;
inline constexpr std::intptr_t LeftButtonDoubleClick = 0x203;
inline constexpr std::intptr_t RightButtonDown = 0x204;
inline constexpr std::intptr_t MiddleButtonDown = 0x207;
inline constexpr int MaxTipLength = 63;

// A window that lives in the tray. Its Tag is its start-hidden marker: 0 while it is to hide
// itself at the first idle moment, -1 once the user has shown it.
class TrayWindow : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    int Tag = 0;
};

// The icon as trays take it best: a picture of each size that trays draw, at scale 1 and at each
// scale up to the screens' (1 to 3), scaled down once here from the icon's largest, so that none
// is ever scaled up. Qt's D-Bus tray would otherwise scale a small one again each time the tray
// reads the icon.
QIcon IconWithTraySizes(const QIcon &icon);

// The icon is made once `presence` first tells of a tray, and not before: Qt decides at the
// first icon, for the whole run, whether the tray over D-Bus is there. Until then the window
// has no icon, as on a desktop without a tray.
void AddTrayIcon(QWidget *window, const QIcon &icon, const QString &tip,
                 std::unique_ptr<TrayPresence> presence);
// Changes only what differs from what the tray shows: over D-Bus each change is a signal, and
// the tray answers it by reading the whole icon again.
void ModifyTrayIcon(QWidget *window, const QIcon &icon, const QString &tip);
void DeleteTrayIcon(QWidget *window, const QIcon &icon);

// Acts on one message of `form`: hides it instead of minimising it (the message's wParam is then
// cleared, so that the minimise does not happen), and shows or hides it on a left click on its
// tray icon. The form's Tag is set to 0 when a click shows it.
void HandleTrayMessage(WindowMessage &message, TrayWindow *form);

// Whether a tray shows the window's icon: without one, hiding the window would lose it. Known
// from the desktop's own word on its tray; asks nothing of the bus or the X server.
bool IsTrayIconShown(const QWidget *window);
// The tip that the window's tray icon shows, or will show once a tray comes.
QString TrayIconTip(const QWidget *window);
// Calls `changed` whenever the desktop tells of its trays, for as long as `context` lives.
QMetaObject::Connection OnTrayPresenceChanged(QWidget *window, QObject *context,
                                              std::function<void()> changed);
// Whether the desktop has told of its trays since the icon was added (a few milliseconds after):
// before that, no icon shown means nothing yet.
bool IsTrayPresenceKnown(const QWidget *window);

// The one place where Qt's events become window messages: a click on the tray icon, and the
// window being minimised. Other events give nothing.
std::optional<WindowMessage> WindowMessageFor(const QEvent *event, const QWidget *window);
