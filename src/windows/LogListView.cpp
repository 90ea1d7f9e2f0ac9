// SPDX-License-Identifier: GPL-3.0-or-later
#include "LogListView.h"

#include "LogListAccessible.h"
#include "LogListDelegate.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <algorithm>
#include <optional>

namespace {
// Keeps pixel arithmetic on very long lists inside int.
int clampedToInt(qint64 value)
{
    constexpr qint64 limit = 1 << 30;
    return int(std::clamp(value, -limit, limit));
}

} // namespace

// A scroll bar that paints again only when what it shows changes: in a long list one more entry
// moves the slider by less than a pixel, so most arrivals leave it as it looks.
class QuietScrollBar : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

    // Keeps a scroll bar that is at its end there: a list scrolled to its newest entry goes on
    // showing the newest. The change is judged as a whole, not by the steps on the way.
    void setRangeFollowingEnd(int last, int page)
    {
        // Has to be read before the range grows. With 100 entries and 5 shown the value 95 is the
        // maximum; one more entry makes the range 0 to 96 and the value follows to 96, while a
        // value of 40 stays at 40.
        const bool atEnd = value() == maximum();
        // Each setter below may call sliderChange with a state halfway through. While this is set
        // those calls are dropped, and a single comparison afterwards decides on painting.
        quiet_ = true;
        setSingleStep(1);
        setPageStep(page);
        setRange(0, last);
        if (atEnd)
            setValue(last);
        quiet_ = false;
        if (painted_ != looks())
            update();
    }

protected:
    void sliderChange(SliderChange change) override
    {
        // Before the first painting painted_ is empty and equals nothing, so the change passes
        // through. A change of orientation is passed on even if the looks compare equal.
        if (quiet_ || (change != SliderOrientationChange && painted_ == looks()))
            return;
        QScrollBar::sliderChange(change);
    }
    void paintEvent(QPaintEvent *event) override
    {
        // Records what is about to be on screen; later changes are compared with this and not with
        // the previous value.
        painted_ = looks();
        QScrollBar::paintEvent(event);
    }

private:
    // The ends are compared separately because in a long list the slider can cover the same pixels
    // at the maximum and one step before it.
    struct Looks {
        QRect slider;
        bool atMinimum = false;
        bool atMaximum = false;
        bool operator==(const Looks &) const = default;
    };
    Looks looks() const
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return {style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider,
                                        this),
                value() == minimum(), value() == maximum()};
    }

    bool quiet_ = false;
    std::optional<Looks> painted_;
};

// The scroll bar is made without a parent; the view takes ownership when it is set below.
LogListView::LogListView(QWidget *parent)
    : QAbstractItemView(parent), vertical_(new QuietScrollBar(Qt::Vertical))
{
    setVerticalScrollBar(vertical_);
    // The view's own connections went with the scroll bar it replaced.
    connect(vertical_, &QScrollBar::actionTriggered, this, &LogListView::verticalScrollbarAction);
    connect(vertical_, &QScrollBar::valueChanged, this,
            &LogListView::verticalScrollbarValueChanged);
    installLogListAccessibility();
    // Opaque, so that what changes in the list (its scroll bar moves with every arrival) is
    // painted without the group box and the window behind it.
    setAutoFillBackground(true);
    // A view doesn't own its delegate, so the parent given here is what deletes it.
    setItemDelegate(new LogListDelegate(this));
}

int LogListView::rowCount() const
{
    return model() ? model()->rowCount(rootIndex()) : 0;
}

QModelIndex LogListView::rowIndex(int row) const
{
    return model() ? model()->index(row, 0, rootIndex()) : QModelIndex();
}

QSize LogListView::itemSize() const
{
    if (itemSize_.isValid())
        return itemSize_;
    const QModelIndex first = rowIndex(0);
    if (!first.isValid()) // nothing to measure yet
        return {0, std::max(1, fontMetrics().height())};
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QSize hint = itemDelegateForIndex(first)->sizeHint(option, first);
    // A height of at least 1 keeps the divisions in rowsShown() and rowAt() from dividing by zero.
    itemSize_ = QSize(std::max(0, hint.width()), std::max(1, hint.height()));
    return itemSize_;
}

int LogListView::topRow() const
{
    // The vertical scroll bar counts entries, not pixels, so its value is the top row itself.
    return verticalScrollBar()->value();
}

int LogListView::rowsShown() const
{
    // Rounds down: a viewport of 110 pixels holds 5 entries of 20, and the sixth, cut off, isn't
    // counted. A viewport lower than one entry still counts as 1, so paging and scrolling move.
    return std::max(1, viewport()->height() / itemSize().height());
}

QRect LogListView::rowRect(int first, int last) const
{
    const QSize item = itemSize();
    // The products are worked out in 64 bits and clamped afterwards; in int they could overflow
    // before the clamp saw them. Rows above the top one get a negative position.
    return QRect(-horizontalOffset(), clampedToInt(qint64(first - topRow()) * item.height()),
                 std::max(item.width(), viewport()->width()),
                 clampedToInt(qint64(last - first + 1) * item.height()));
}

int LogListView::rowAt(int y) const
{
    const int height = itemSize().height();
    // Rounds towards minus infinity, where plain division would put the pixels just above the
    // viewport into the top row. With a height of 20, y = 45 gives 2, y = -1 and y = -20 give -1,
    // and y = -21 gives -2. The result may lie outside the list, so callers check or clamp it.
    const int offset = y >= 0 ? y / height : -((height - 1 - y) / height);
    return topRow() + offset;
}

QRect LogListView::visualRect(const QModelIndex &index) const
{
    if (!index.isValid() || index.parent() != rootIndex() || index.column() != 0)
        return {};
    return rowRect(index.row(), index.row());
}

QModelIndex LogListView::indexAt(const QPoint &point) const
{
    const int row = rowAt(point.y());
    if (row < 0 || row >= rowCount() || !rowRect(row, row).contains(point))
        return {};
    return rowIndex(row);
}

void LogListView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (!index.isValid() || index.parent() != rootIndex())
        return;
    const int row = index.row();
    const int shown = rowsShown();
    int top = topRow();
    // With 5 entries shown from row 10, row 12 leaves the view as it is, row 17 makes 13 the top
    // so that 17 is the last complete entry, and row 8 becomes the top. Centring row 50 puts 48 at
    // the top.
    switch (hint) {
    case EnsureVisible:
        if (row < top)
            top = row;
        else if (row >= top + shown)
            top = row - shown + 1;
        break;
    case PositionAtTop:
        top = row;
        break;
    case PositionAtBottom:
        top = row - shown + 1;
        break;
    case PositionAtCenter:
        top = row - shown / 2;
        break;
    }
    verticalScrollBar()->setValue(top); // the scroll bar keeps it within the list
}

QModelIndex LogListView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers)
{
    const int rows = rowCount();
    if (rows == 0)
        return {};
    const QModelIndex current = currentIndex();
    // With no current entry, whichever key it was leads to the first one.
    if (!current.isValid())
        return rowIndex(0);
    // One entry less than a full page, so that an entry of the old page remains in view for
    // orientation.
    const int page = std::max(1, rowsShown() - 1);
    int row = current.row();
    switch (cursorAction) {
    case MoveUp:
    case MovePrevious:
        row -= 1;
        break;
    case MoveDown:
    case MoveNext:
        row += 1;
        break;
    case MovePageUp:
        row -= page;
        break;
    case MovePageDown:
        row += page;
        break;
    case MoveHome:
        row = 0;
        break;
    case MoveEnd:
        row = rows - 1;
        break;
    case MoveLeft:
    case MoveRight: // one column: nothing beside an entry
        break;
    }
    // Steps past either end stop there: from row 2, a page of 4 upwards gives -2 and lands on 0.
    return rowIndex(std::clamp(row, 0, rows - 1));
}

int LogListView::horizontalOffset() const
{
    return horizontalScrollBar()->value();
}

int LogListView::verticalOffset() const
{
    return clampedToInt(qint64(topRow()) * itemSize().height());
}

bool LogListView::isIndexHidden(const QModelIndex &) const
{
    return false;
}

void LogListView::setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command)
{
    if (!selectionModel())
        return;
    // A rectangle dragged upwards or leftwards has negative sizes; normalising puts its top above
    // its bottom before they become rows.
    const QRect area = rect.normalized();
    const int first = std::max(0, rowAt(area.top()));
    const int last = std::min(rowCount() - 1, rowAt(area.bottom()));
    QItemSelection selection;
    if (first <= last && area.intersects(rowRect(first, last)))
        selection.select(rowIndex(first), rowIndex(last));
    // An empty selection is passed on too, because a command that clears must still clear when the
    // rectangle covers no entry.
    selectionModel()->select(selection, command);
}

QRegion LogListView::visualRegionForSelection(const QItemSelection &selection) const
{
    const int top = topRow();
    const int bottom = top + rowsShown(); // and the entry cut off at the bottom
    QRegion region;
    for (const QItemSelectionRange &range : selection) {
        if (!range.isValid() || range.parent() != rootIndex() || range.left() > 0)
            continue;
        // Cut to the rows in view, so a selection of a million entries yields one small rectangle.
        const int first = std::max(range.top(), top);
        const int last = std::min(range.bottom(), bottom);
        if (first <= last)
            region += rowRect(first, last);
    }
    return region;
}

void LogListView::reset()
{
    // Dropped before the base class resets, so nothing asked during the reset uses the old model's
    // size.
    itemSize_ = {};
    QAbstractItemView::reset();
}

void LogListView::doItemsLayout()
{
    itemSize_ = {}; // the font or the style may have changed
    QAbstractItemView::doItemsLayout();
}

void LogListView::rowsInserted(const QModelIndex &parent, int start, int end)
{
    QAbstractItemView::rowsInserted(parent, start, end);
    if (parent != rootIndex())
        return;
    // Entry 0 sets the size for all, so rows put before it make the kept size stale.
    if (start == 0)
        itemSize_ = {}; // a new first entry
    // Must come before the rectangle below is worked out: it may move a list that follows its end,
    // and rowRect counts from the top row.
    updateGeometries();
    // Only what is in view is painted again: entries appended below it cost nothing more.
    const QRect moved = rowRect(start, rowCount() - 1).intersected(viewport()->rect());
    // With entries of 20 pixels in a viewport of 100, a row inserted 50 below the top starts at
    // 1000, the intersection is empty and nothing is painted.
    if (!moved.isEmpty())
        viewport()->update(moved);
}

void LogListView::rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end)
{
    QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
    // The rows are still in the model at this point, so counting now would give the old number.
    // The delayed layout runs later, measures the first entry anew and updates the ranges.
    scheduleDelayedItemsLayout();
}

void LogListView::updateGeometries()
{
    const QSize item = itemSize();
    const int shown = rowsShown();
    // The last value is the top row that shows the final page: 100 entries with 5 shown give 0 to
    // 95. The horizontal bar below counts pixels instead.
    vertical_->setRangeFollowingEnd(std::max(0, rowCount() - shown), shown);
    QScrollBar &horizontal = *horizontalScrollBar();
    horizontal.setSingleStep(item.height());
    horizontal.setPageStep(viewport()->width());
    horizontal.setRange(0, std::max(0, item.width() - viewport()->width()));
    QAbstractItemView::updateGeometries();
}

void LogListView::scrollContentsBy(int dx, int dy)
{
    // Shifts the pixels already painted, so just the strip uncovered needs painting. A dy of 3
    // with entries of 20 is a move of 60 pixels.
    viewport()->scroll(dx, clampedToInt(qint64(dy) * itemSize().height())); // dy counts entries
}

void LogListView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QAbstractItemView::currentChanged(current, previous);
    // Without focus a change of the current entry is not announced, as it would take the reader
    // away from where the user is.
    if (current.isValid() && hasFocus())
        tellScreenReader(QAccessible::Focus, current.row());
}

void LogListView::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    // One event is sent for the first row of the first range, not one for each row, so selecting a
    // large range stays cheap.
    if (!selected.isEmpty())
        tellScreenReader(QAccessible::SelectionAdd, selected.first().top());
    if (!deselected.isEmpty())
        tellScreenReader(QAccessible::SelectionRemove, deselected.first().top());
    QAbstractItemView::selectionChanged(selected, deselected);
}

void LogListView::tellScreenReader(QAccessible::Event type, int row)
{
    // Without an accessibility client there is no need to build the event.
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(this, type);
    // The row doubles as the child's number, the same numbering that the list's accessible child()
    // and indexOfChild() use.
    event.setChild(row);
    QAccessible::updateAccessibility(&event);
}

void LogListView::paintEvent(QPaintEvent *event)
{
    const int rows = rowCount();
    if (rows == 0)
        return;
    const QRect area = event->rect();
    // Turns the area to repaint into rows and cuts them to the list. Below the last entry first
    // exceeds last, and the loop doesn't run.
    const int first = std::max(0, rowAt(area.top()));
    const int last = std::min(rows - 1, rowAt(area.bottom()));

    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // One option serves all rows. Its state is restored from this copy for each of them, or the
    // selected and focus flags of one row would carry over to the next.
    const QStyle::State state = option.state;
    const bool enabled = state & QStyle::State_Enabled;
    const QModelIndex current = currentIndex();
    // Keyboard focus may rest on the view or on its viewport; either one shows the frame.
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    QPainter painter(viewport());
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = rowIndex(row);
        option.rect = rowRect(row, row);
        option.state = state;
        if (selectionModel() && selectionModel()->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (enabled)
            option.palette.setCurrentColorGroup(
                model()->flags(index) & Qt::ItemIsEnabled ? QPalette::Normal : QPalette::Disabled);
        if (focus && index == current)
            option.state |= QStyle::State_HasFocus;
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}
