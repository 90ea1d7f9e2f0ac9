// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractItemView>
#include <QAccessible>

class QuietScrollBar;

// A list box of one-line entries, each as tall and as wide as the first. Rows are placed by
// arithmetic, so an entry appended to a list of a million costs what it costs in a list of ten;
// a list view that lays its rows out again after each insertion walks all of them. It scrolls by
// whole entries, scrolled to its end it stays there as entries are appended, and the keys, the
// wheel and the mouse work as in any list.
class LogListView : public QAbstractItemView {
    Q_OBJECT
public:
    explicit LogListView(QWidget *parent = nullptr);

    QRect visualRect(const QModelIndex &index) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint &point) const override;
    void reset() override;
    void doItemsLayout() override;

    // The first entry shown at the top, and how many fit in the view completely.
    int topRow() const;
    int rowsShown() const;

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex &index) const override;
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;

    void rowsInserted(const QModelIndex &parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void selectionChanged(const QItemSelection &selected,
                          const QItemSelection &deselected) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int rowCount() const;
    QModelIndex rowIndex(int row) const;
    // Every entry's size: the first entry's, measured once.
    QSize itemSize() const;
    // In the viewport's coordinates; the rows run across the whole viewport at least.
    QRect rowRect(int first, int last) const;
    int rowAt(int y) const;
    void tellScreenReader(QAccessible::Event event, int row);

    mutable QSize itemSize_;
    QuietScrollBar *vertical_; // made first: every other member function may need it
};
