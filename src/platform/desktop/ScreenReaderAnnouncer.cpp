// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScreenReaderAnnouncer.h"

#include "platform/Pacing.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

class ScreenReaderAnnouncerAccessible : public QAccessibleWidget {
public:
    explicit ScreenReaderAnnouncerAccessible(ScreenReaderAnnouncer *announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification)
    {}
    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Name)
            return static_cast<const ScreenReaderAnnouncer *>(object())->text();
        return QAccessibleWidget::text(type);
    }
    QAccessible::State state() const override
    {
        // It is never on the screen, yet what it says is current: a screen reader that skips
        // invisible objects still reads it.
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = false;
        state.offscreen = false;
        return state;
    }
};

QAccessibleInterface *screenReaderAnnouncerAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("ScreenReaderAnnouncer") && object && object->isWidgetType())
        return new ScreenReaderAnnouncerAccessible(static_cast<ScreenReaderAnnouncer *>(object));
    return nullptr;
}

} // namespace

ScreenReaderAnnouncer::ScreenReaderAnnouncer(QWidget *parent) : QWidget(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(screenReaderAnnouncerAccessible);
        return true;
    }();
    Q_UNUSED(installed)
    setObjectName(QStringLiteral("ScreenReaderAnnouncer"));
    hide(); // for good: shown with its window, it would take room and the focus chain
    setFocusPolicy(Qt::NoFocus);
    later_.setSingleShot(true);
    connect(&later_, &QTimer::timeout, this, &ScreenReaderAnnouncer::tell);
}

void ScreenReaderAnnouncer::announce(const QString &text, int count)
{
    pending_ = text;
    pendingCount_ += count;
    runPaced(later_, sinceTold_, LeastIntervalMs, [this] { tell(); });
}

void ScreenReaderAnnouncer::tell()
{
    QString text = pending_.size() > MaxCharacters ? pending_.left(MaxCharacters) + u'…' : pending_;
    if (pendingCount_ > 1) {
        //: Said by a screen reader: the newest of several arrivals, and how many came with it
        text = tr("%1 (and %n more)", nullptr, pendingCount_ - 1).arg(text);
    }
    pending_.clear();
    pendingCount_ = 0;
    sinceTold_.start();
    text_ = text;
    if (QAccessible::isActive()) {
        QAccessibleEvent named(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&named);
        // Shown again, as a new notification is.
        QAccessibleEvent hidden(this, QAccessible::ObjectHide);
        QAccessible::updateAccessibility(&hidden);
        QAccessibleEvent shown(this, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }
    emit announced(text_);
}
