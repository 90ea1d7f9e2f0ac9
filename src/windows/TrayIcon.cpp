// SPDX-License-Identifier: GPL-3.0-or-later
#include "TrayIcon.h"

#include "platform/Logging.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>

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

// What a window's tray icon is made of, kept until a tray is there to show it: Qt takes the
// tray over D-Bus only if a host is registered when the first icon is made, and keeps that
// answer for the whole run, so an icon made earlier would never be shown by a tray that comes
// later.
class TrayIconKeeper : public QObject {
    Q_OBJECT
public:
    TrayIconKeeper(QWidget *window, const QIcon &icon, const QString &tip,
                   std::unique_ptr<TrayPresence> presence)
        : QObject(window), window_(window), icon_(icon), tip_(tip), presence_(std::move(presence))
    {
        setObjectName(iconName());
        connect(presence_.get(), &TrayPresence::changed, this, &TrayIconKeeper::makeWhenShown);
        connect(presence_.get(), &TrayPresence::changed, this, &TrayIconKeeper::presenceChanged);
        grace_.setSingleShot(true);
        grace_.setInterval(XEmbedGraceMs);
        connect(&grace_, &QTimer::timeout, this, [this] {
            makeWhenShown();
            emit presenceChanged();
        });
        makeWhenShown();
    }

    QSystemTrayIcon *trayIcon() const { return trayIcon_; }
    void apply(const QIcon &icon, const QString &tip)
    {
        icon_ = icon;
        tip_ = tip;
        if (trayIcon_)
            applyTo(*trayIcon_);
    }
    // Whether the tray of the kind that holds the icon is there now.
    bool shown() const { return trayIcon_ && presence_->present(kind_); }
    bool known() const { return presence_->known(); }
    QString tip() const { return tip_.left(MaxTipLength); }

signals:
    void presenceChanged();

private:
    // A panel that holds both kinds (xfce4-panel's) may take the X selection a moment before its
    // host registers on the bus: an XEmbed tray that comes later is given this long for the
    // D-Bus one to follow, which Qt would otherwise never use.
    static constexpr int XEmbedGraceMs = 500;

    void makeWhenShown()
    {
        if (trayIcon_ || !presence_->known())
            return;
        if (!presence_->any()) {
            if (!std::exchange(trayCameLate_, true))
                qCDebug(lcDesktop) << "No tray: the window stays on the screen";
            return;
        }
        if (!presence_->present(TrayPresence::Kind::StatusNotifier) && trayCameLate_ &&
            !std::exchange(graceGiven_, true)) {
            qCDebug(lcDesktop) << "An XEmbed tray came first: a StatusNotifierItem host is given"
                               << XEmbedGraceMs << "ms to follow";
            grace_.start();
            return;
        }
        if (grace_.isActive() && !presence_->present(TrayPresence::Kind::StatusNotifier))
            return;
        grace_.stop();
        // Qt prefers the tray over D-Bus, and takes it when a host is registered.
        kind_ = presence_->present(TrayPresence::Kind::StatusNotifier)
                    ? TrayPresence::Kind::StatusNotifier
                    : TrayPresence::Kind::XEmbed;
        qCDebug(lcDesktop) << "The icon goes to"
                           << (kind_ == TrayPresence::Kind::StatusNotifier
                                   ? "the StatusNotifierItem host (D-Bus)"
                                   : "the XEmbed tray");
        trayIcon_ = new QSystemTrayIcon(window_);
        trayIcon_->setObjectName(iconName());
        applyTo(*trayIcon_);
        QWidget *window = window_;
        QObject::connect(trayIcon_, &QSystemTrayIcon::activated, window,
                         [window](QSystemTrayIcon::ActivationReason reason) {
                             TrayCallbackEvent event(mouseMessageFor(reason));
                             QCoreApplication::sendEvent(window, &event);
                         });
        // A tray that restarts takes the shown icon again.
        trayIcon_->show();
    }
    void applyTo(QSystemTrayIcon &trayIcon) const
    {
        if (trayIcon.icon().cacheKey() != icon_.cacheKey())
            trayIcon.setIcon(QIcon(icon_)); // the tray keeps a copy of its own
        if (const QString shownTip = tip_.left(MaxTipLength); trayIcon.toolTip() != shownTip)
            trayIcon.setToolTip(shownTip);
    }

    QWidget *const window_;
    QIcon icon_;
    QString tip_;
    const std::unique_ptr<TrayPresence> presence_;
    QPointer<QSystemTrayIcon> trayIcon_;
    QTimer grace_;
    bool trayCameLate_ = false; // none was there when the desktop first told of its trays
    bool graceGiven_ = false;
    TrayPresence::Kind kind_ = TrayPresence::Kind::StatusNotifier;
};

TrayIconKeeper *keeperOf(const QWidget *window)
{
    return window ? window->findChild<TrayIconKeeper *>(iconName(), Qt::FindDirectChildrenOnly)
                  : nullptr;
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

void AddTrayIcon(QWidget *window, const QIcon &icon, const QString &tip,
                 std::unique_ptr<TrayPresence> presence)
{
    if (!window || !presence || keeperOf(window))
        return;
    new TrayIconKeeper(window, icon, tip, std::move(presence));
}

void ModifyTrayIcon(QWidget *window, const QIcon &icon, const QString &tip)
{
    if (TrayIconKeeper *keeper = keeperOf(window))
        keeper->apply(icon, tip);
}

void DeleteTrayIcon(QWidget *window, const QIcon &)
{
    if (TrayIconKeeper *keeper = keeperOf(window)) {
        delete keeper->trayIcon();
        delete keeper;
    }
}

bool IsTrayIconShown(const QWidget *window)
{
    const TrayIconKeeper *keeper = keeperOf(window);
    return keeper && keeper->shown();
}

QString TrayIconTip(const QWidget *window)
{
    const TrayIconKeeper *keeper = keeperOf(window);
    return keeper ? keeper->tip() : QString();
}

QMetaObject::Connection OnTrayPresenceChanged(QWidget *window, QObject *context,
                                              std::function<void()> changed)
{
    const TrayIconKeeper *keeper = keeperOf(window);
    return keeper ? QObject::connect(keeper, &TrayIconKeeper::presenceChanged, context,
                                     std::move(changed))
                  : QMetaObject::Connection();
}

bool IsTrayPresenceKnown(const QWidget *window)
{
    const TrayIconKeeper *keeper = keeperOf(window);
    return !keeper || keeper->known();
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

#include "TrayIcon.moc"
