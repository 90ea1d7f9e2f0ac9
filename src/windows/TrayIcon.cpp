#include "TrayIcon.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QSystemTrayIcon>
#include <algorithm>
#include <cmath>

namespace {

// The window and the identifier name the icon, as its object name among the window's children.
QString iconName()
{
    return QStringLiteral("TrayIcon%1").arg(TrayIconIdentifier);
}

// A click on the tray icon, on its way to the window.
class TrayCallbackEvent : public QEvent {
public:
    static QEvent::Type type()
    {
        static const auto registered = QEvent::Type(QEvent::registerEventType());
        return registered;
    }
    explicit TrayCallbackEvent(std::intptr_t message) : QEvent(type()), mouseMessage(message) {}
    const std::intptr_t mouseMessage;
};

QSystemTrayIcon *trayIconOf(const QWidget *window)
{
    return window ? window->findChild<QSystemTrayIcon *>(iconName(), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

std::intptr_t mouseMessageFor(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        return LeftButtonDown;
    case QSystemTrayIcon::DoubleClick:
        return LeftButtonDoubleClick;
    case QSystemTrayIcon::Context:
        return RightButtonDown;
    case QSystemTrayIcon::MiddleClick:
        return MiddleButtonDown;
    case QSystemTrayIcon::Unknown:
        break;
    }
    return 0;
}

void apply(QSystemTrayIcon *trayIcon, const QIcon &icon, const QString &tip)
{
    if (trayIcon->icon().cacheKey() != icon.cacheKey())
        trayIcon->setIcon(QIcon(icon)); // the tray keeps a copy of its own
    if (const QString shownTip = tip.left(MaxTipLength); trayIcon->toolTip() != shownTip)
        trayIcon->setToolTip(shownTip);
}

// Whether an icon added now can be shown by a tray, now or later. Without the D-Bus tray Qt
// falls back to the XEmbed tray of X, which under Wayland can never show it (and Qt complains).
bool trayCanShow()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland")) ||
           QSystemTrayIcon::isSystemTrayAvailable();
}

} // namespace

QIcon IconWithTraySizes(const QIcon &icon)
{
    // The sizes trays draw at scale 1, and again at each scale up to the screens' (at most 3):
    // every size more is sent to a D-Bus tray again with each frame of the animation.
    qreal ratio = 1;
    for (const QScreen *screen : QGuiApplication::screens())
        ratio = std::max(ratio, screen->devicePixelRatio());
    const int scales = std::clamp(int(std::ceil(ratio - 0.01)), 1, 3);
    QIcon sized;
    QList<int> added;
    for (int scale = 1; scale <= scales; ++scale)
        for (const int size : {16, 22, 24, 32})
            if (!added.contains(size * scale)) {
                added.append(size * scale);
                sized.addPixmap(icon.pixmap(QSize(size * scale, size * scale), 1.0));
            }
    return sized;
}

void AddTrayIcon(QWidget *window, const QIcon &icon, const QString &tip)
{
    if (!window || trayIconOf(window) || !trayCanShow())
        return;
    auto *trayIcon = new QSystemTrayIcon(window);
    trayIcon->setObjectName(iconName());
    apply(trayIcon, icon, tip);
    QObject::connect(trayIcon, &QSystemTrayIcon::activated, window,
                     [window](QSystemTrayIcon::ActivationReason reason) {
                         TrayCallbackEvent event(mouseMessageFor(reason));
                         QCoreApplication::sendEvent(window, &event);
                     });
    // Shown even while no tray runs: a tray that starts later takes the icon.
    trayIcon->show();
}

void ModifyTrayIcon(QWidget *window, const QIcon &icon, const QString &tip)
{
    if (QSystemTrayIcon *trayIcon = trayIconOf(window))
        apply(trayIcon, icon, tip);
}

void DeleteTrayIcon(QWidget *window, const QIcon &)
{
    delete trayIconOf(window);
}

bool IsTrayIconShown(const QWidget *window)
{
    const QSystemTrayIcon *trayIcon = trayIconOf(window);
    return trayIcon && trayIcon->isVisible() && QSystemTrayIcon::isSystemTrayAvailable();
}

void HandleTrayMessage(WindowMessage &message, TrayWindow *form)
{
    if (message.message == SystemCommandMessage && message.wParam == MinimizeCommand) {
        form->hide();
        message.wParam = 0;
        return;
    }
    if (message.message != TrayCallbackMessage)
        return;
    switch (message.lParam) {
    case LeftButtonDown:
        if (form->isVisible()) {
            form->setWindowState(form->windowState() | Qt::WindowMinimized);
            form->hide();
        } else {
            form->setWindowState(form->windowState() & ~Qt::WindowMinimized);
            form->Tag = 0;
            form->show();
            form->raise();
            form->activateWindow();
        }
        break;
    case RightButtonDown:
        if (auto *menu = form->findChild<QMenu *>(QStringLiteral("PopupMenu")))
            menu->popup(QCursor::pos());
        break;
    default:
        break;
    }
}

std::optional<WindowMessage> WindowMessageFor(const QEvent *event, const QWidget *window)
{
    if (event->type() == TrayCallbackEvent::type())
        return WindowMessage{TrayCallbackMessage, TrayIconIdentifier,
                             static_cast<const TrayCallbackEvent *>(event)->mouseMessage};
    // A hidden window is minimised only by the window manager's late answer to the minimise
    // of a click that hid it; taken as the user's, it would bring the window back.
    if (event->type() == QEvent::WindowStateChange && window->isMinimized() && window->isVisible())
        return WindowMessage{SystemCommandMessage, MinimizeCommand, 0};
    return std::nullopt;
}
