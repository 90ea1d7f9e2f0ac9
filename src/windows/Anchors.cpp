// SPDX-License-Identifier: GPL-3.0-or-later
#include "Anchors.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <algorithm>
#include <map>
#include <vector>

namespace {

struct Placed {
    QWidget *child;
    QRect drawn; // left to right, after fitting the texts
    bool movesRight;
    bool stretches;
};

// The width that shows a child's whole text; 0 for a child without one. A push button's style
// makes it at least 80 pixels wide where it may: what the text itself needs is what counts.
int widthForText(const QWidget *child)
{
    if (qobject_cast<const QLabel *>(child) || qobject_cast<const QRadioButton *>(child) ||
        qobject_cast<const QCheckBox *>(child))
        return child->sizeHint().width();
    if (const auto *button = qobject_cast<const QAbstractButton *>(child)) {
        const QStyle *style = button->style();
        return button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width() +
               style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
               2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    }
    if (qobject_cast<const QGroupBox *>(child))
        return child->minimumSizeHint().width();
    return 0;
}

bool overlapsVertically(const QRect &a, const QRect &b)
{
    return a.top() <= b.bottom() && b.top() <= a.bottom();
}

// Widens the children whose texts do not fit, moving those to their right in the same row;
// gives how much wider the panel must be.
int fitTexts(std::vector<Placed> &placed)
{
    const std::vector<Placed> drawn = placed;
    // Left edges in drawn order, each column at once, so that a column moves as one.
    std::map<int, std::vector<std::size_t>> columns;
    for (std::size_t i = 0; i < drawn.size(); ++i)
        columns[drawn[i].drawn.left()].push_back(i);
    int grown = 0;
    for (const auto &[left, members] : columns) {
        int shift = 0;
        for (const std::size_t i : members)
            for (std::size_t j = 0; j < drawn.size(); ++j)
                if (drawn[j].drawn.right() < left &&
                    overlapsVertically(drawn[j].drawn, drawn[i].drawn))
                    shift = std::max(shift, placed[j].drawn.right() - drawn[j].drawn.right());
        for (const std::size_t i : members) {
            Placed &p = placed[i];
            const int needed = std::max(p.drawn.width(), widthForText(p.child));
            if (p.stretches) {
                // Its right edge stays where it was drawn while it keeps room for its content.
                const int minimum = p.child->minimumSizeHint().width();
                const int right = std::max(p.drawn.right(), p.drawn.left() + shift + minimum - 1);
                p.drawn.setLeft(p.drawn.left() + shift);
                p.drawn.setRight(right);
            } else {
                p.drawn.translate(shift, 0);
                p.drawn.setWidth(needed);
            }
            grown = std::max(grown, p.drawn.right() - drawn[i].drawn.right());
        }
    }
    return grown;
}

class PanelPlacement : public QObject {
public:
    PanelPlacement(QWidget *panel, int drawnWidth, std::vector<Placed> placed)
        : QObject(panel), panel_(panel), drawnWidth_(drawnWidth), placed_(std::move(placed))
    {
        panel->installEventFilter(this);
        follow();
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutDirectionChange)
            follow();
        return false;
    }

private:
    void follow() const
    {
        const int width = panel_->width();
        const int grown = std::max(0, width - drawnWidth_);
        // Mirrored about the width the panel has, or was drawn at while it is narrower.
        const QRect within(0, 0, std::max(width, drawnWidth_), panel_->height());
        for (const Placed &p : placed_) {
            const QRect place = p.stretches    ? p.drawn.adjusted(0, 0, grown, 0)
                                : p.movesRight ? p.drawn.translated(grown, 0)
                                               : p.drawn;
            p.child->setGeometry(QStyle::visualRect(panel_->layoutDirection(), within, place));
        }
    }

    QWidget *const panel_;
    const int drawnWidth_;
    const std::vector<Placed> placed_;
};

} // namespace

void anchorToRightEdge(QWidget *panel, int drawnWidth)
{
    std::vector<Placed> placed;
    for (QWidget *child : panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const QStringList anchors =
            child->property("anchors").toString().split(u' ', Qt::SkipEmptyParts);
        const bool right = anchors.contains(QLatin1String("right"));
        placed.push_back(
            {child, child->geometry(), right, right && anchors.contains(QLatin1String("left"))});
    }
    const int grown = fitTexts(placed);
    const int width = drawnWidth + grown;
    if (grown > 0)
        panel->setMinimumWidth(std::max(panel->minimumWidth(), width));
    new PanelPlacement(panel, width, std::move(placed));
}
