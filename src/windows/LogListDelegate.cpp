// SPDX-License-Identifier: GPL-3.0-or-later
#include "LogListDelegate.h"

#include <QApplication>
#include <QPainter>

namespace {
// Enough for every entry in view, and the ones just scrolled away.
constexpr qsizetype KeptCaptions = 256;

// An option need not carry a widget; the application's style stands in then.
const QStyle *styleOf(const QStyleOptionViewItem &option)
{
    return option.widget ? option.widget->style() : QApplication::style();
}

// Gives the distances from outer's edges to inner's, so that marginsRemoved applied to another
// rectangle of the same size finds the same spot. With outer spanning 0 to 99 and inner 3 to 96
// across, left and right are both 3. QRect's right and bottom are the last pixel inside, which
// cancels out in the differences.
QMargins marginsWithin(const QRect &outer, const QRect &inner)
{
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}
} // namespace

const QStaticText &LogListDelegate::laidOut(const QString &caption, const QFont &font) const
{
    // The kept layouts were prepared in one font and their sizes hold for that font, so a change
    // drops them all.
    if (font != font_) {
        laidOut_.clear();
        font_ = font;
    }
    // The returned reference points into the hash. A later call may clear it or grow it, so use
    // the text before calling again.
    if (const auto known = laidOut_.constFind(caption); known != laidOut_.constEnd())
        return *known;
    // The bound is kept by starting over, not by choosing what to drop: with 256 captions kept,
    // the next new one empties the hash and is then alone in it.
    if (laidOut_.size() >= KeptCaptions)
        laidOut_.clear();
    QStaticText text(caption);
    text.setTextFormat(Qt::PlainText); // a caption is data, never markup
    text.setPerformanceHint(QStaticText::AggressiveCaching);
    // Lays the text out now, in the given font, because paint() needs its size before drawing to
    // decide whether it fits.
    text.prepare(QTransform(), font);
    return *laidOut_.insert(caption, text);
}

void LogListDelegate::place(const QStyleOptionViewItem &option, const QString &caption) const
{
    // Every entry is as large as the first, so the style is asked once where things go.
    if (option.rect.size() == itemSize_ && option.font == itemFont_)
        return;
    // The caption of the entry that happens to be painted first for this size and font serves as
    // the probe; the margins are then used for other captions as well.
    QStyleOptionViewItem probe = option;
    probe.features |= QStyleOptionViewItem::HasDisplay;
    probe.text = caption;
    const QStyle *style = styleOf(option);
    // The style keeps the text off the edges by the focus frame's margin.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
    // The pixel added to the metric is part of the gap: a focus margin of 2 moves the text 3
    // pixels in on each side, and nothing is added above or below.
    textMargins_ = marginsWithin(option.rect, style->subElementRect(QStyle::SE_ItemViewItemText,
                                                                    &probe, option.widget)) +
                   QMargins(margin, 0, margin, 0);
    focusMargins_ =
        marginsWithin(option.rect, style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &probe,
                                                         option.widget));
    // Size and font are the key of the kept margins, tested at the top; a new width or font makes
    // the style answer again.
    itemSize_ = option.rect.size();
    itemFont_ = option.font;
}

// As the style frames the current item, over its text.
void LogListDelegate::paintFocusFrame(QPainter *painter, const QStyleOptionViewItem &option) const
{
    QStyleOptionFocusRect focus;
    // Copies just the part both option types share, such as state, palette and direction. The
    // rectangle copied with it is replaced on the next line.
    focus.QStyleOption::operator=(option);
    focus.rect = option.rect.marginsRemoved(focusMargins_);
    // Some styles draw the frame only when focus is marked as coming from the keyboard, so that
    // flag is set for them.
    focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
    const QPalette::ColorGroup group =
        option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    focus.backgroundColor = option.palette.color(
        group, option.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
    styleOf(option)->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, option.widget);
}

void LogListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                            const QModelIndex &index) const
{
    const QString caption = index.data(Qt::DisplayRole).toString();
    // The panel and the selection, as the style draws them behind an item's text.
    QStyleOptionViewItem item = option;
    item.index = index;
    item.features |= QStyleOptionViewItem::HasDisplay;
    item.text = caption;
    painter->save();
    // Intersecting keeps the clip the painter already had, so an entry cut off by the repainted
    // area doesn't draw beyond it.
    painter->setClipRect(option.rect, Qt::IntersectClip);
    styleOf(option)->drawPrimitive(QStyle::PE_PanelItemViewItem, &item, painter, option.widget);
    if (!caption.isEmpty()) {
        place(option, caption);
        const QRect area = option.rect.marginsRemoved(textMargins_);
        const QStaticText &text = laidOut(caption, option.font);
        QPalette::ColorGroup group =
            option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        // Disabled takes precedence; an enabled entry in a window that isn't active gets the
        // inactive colours.
        if (group == QPalette::Normal && !(option.state & QStyle::State_Active))
            group = QPalette::Inactive;
        painter->setPen(option.palette.color(group, option.state & QStyle::State_Selected
                                                        ? QPalette::HighlightedText
                                                        : QPalette::Text));
        painter->setFont(option.font);
        const QSize size = text.size().toSize();
        // The text was measured when it was laid out, so a caption that fits costs no new layout.
        // alignedRect turns left into right for right-to-left layouts.
        if (size.width() <= area.width()) {
            painter->drawStaticText(
                QStyle::alignedRect(option.direction, Qt::AlignLeft | Qt::AlignVCenter, size, area)
                    .topLeft(),
                text);
        } else { // wider than the first entry: cut short, as the style would
            painter->drawText(
                area, int(Qt::AlignLeft | Qt::AlignVCenter) | Qt::TextSingleLine,
                option.fontMetrics.elidedText(caption, option.textElideMode, area.width()));
        }
    }
    // Drawn last so that it lies over the text, and outside the caption's test so that an entry
    // without text shows its focus too.
    if (option.state & QStyle::State_HasFocus)
        paintFocusFrame(painter, option);
    // Undoes the clip, pen and font, since the view paints its rows with one painter.
    painter->restore();
}
