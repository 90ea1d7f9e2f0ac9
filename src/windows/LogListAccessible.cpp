// SPDX-License-Identifier: GPL-3.0-or-later
#include "LogListAccessible.h"

#include "LogListView.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <map>

namespace {

// One entry of the list. It knows its row only: entries are appended at the end and removed only
// from the front, and every interface of an entry is forgotten when rows go (modelChange), so a
// row keeps its entry for as long as the interface lives.
class EntryAccessible : public QAccessibleInterface,
                        public QAccessibleTableCellInterface,
                        public QAccessibleActionInterface {
public:
    // The view is held through a QPointer, which turns null when the widget is destroyed, so an
    // interface that a screen reader still holds can notice that its list is gone.
    EntryAccessible(LogListView *view, int row) : view_(view), row_(row) {}

    const LogListView *view() const { return view_; }
    int row() const { return row_; }

    // The row is checked against the model's count at the time of the call: row 5 is valid while
    // there are 6 entries and stops being so at 5. The methods that go through index() rely on
    // this check, since index() itself tests nothing.
    bool isValid() const override
    {
        return view_ && view_->model() && row_ < view_->model()->rowCount(view_->rootIndex());
    }
    // An entry has no QObject of its own, so Qt can't find its interface through an object. It is
    // reached through the list's child() and the id kept there.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(view_.data());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text type) const override
    {
        if (type != QAccessible::Name || !isValid())
            return {};
        return index().data(Qt::DisplayRole).toString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    // visualRect answers in the viewport's coordinates, while accessibility clients expect screen
    // coordinates, hence the mapping of the corner. The size is not clipped, so an entry scrolled
    // out of view still has a full rectangle, lying outside the viewport.
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect shown = view_->visualRect(index());
        return {view_->viewport()->mapToGlobal(shown.topLeft()), shown.size()};
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        // Leaves before anything below touches view_, which may be null here.
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        const QModelIndex entry = index();
        state.selectable = state.focusable = true;
        state.selected = isSelected();
        // The list remembers its current entry while focus is elsewhere, so being current is not
        // enough to be focused.
        state.focused = view_->hasFocus() && view_->currentIndex() == entry;
        // An entry cut off at the edge still intersects the viewport and counts as visible.
        state.invisible = state.offscreen =
            !view_->isVisible() || !view_->viewport()->rect().intersects(view_->visualRect(entry));
        state.disabled = !view_->isEnabled();
        return state;
    }

    // The casts matter: with several base classes each base sits at its own address inside the
    // object, and a void pointer can't be adjusted afterwards by the caller.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface *>(this);
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }

    bool isSelected() const override
    {
        return isValid() && view_->selectionModel() && view_->selectionModel()->isSelected(index());
    }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return 0; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

    // Toggling an entry selects it, as a click does; toggling the selected entry deselects it.
    QStringList actionNames() const override { return {toggleAction()}; }
    void doAction(const QString &name) override
    {
        if (name != toggleAction() || !isValid())
            return;
        // Deselecting goes through the selection model, so the current entry stays where it is.
        // The other branch moves the current entry, and the view selects it by its selection mode.
        if (isSelected())
            view_->selectionModel()->select(index(), QItemSelectionModel::Deselect);
        else
            view_->setCurrentIndex(index());
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    // Call this after isValid() has returned true: the view and its model are used without a
    // check.
    QModelIndex index() const { return view_->model()->index(row_, 0, view_->rootIndex()); }

    QPointer<LogListView> view_;
    const int row_;
};

// The list itself. Entries get their interfaces when a screen reader first asks for them.
class LogListAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit LogListAccessible(LogListView *view) : QAccessibleWidget(view, QAccessible::List) {}
    // The interfaces are registered with QAccessible under ids of their own and would outlive the
    // list if they were not deleted here.
    ~LogListAccessible() override { forgetEntriesFrom(0); }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    int childCount() const override { return rowCount(); }
    // Makes the entry's interface at the first request and returns the same one afterwards.
    // Registering hands the object to QAccessible, so the map keeps the id and deletion has to go
    // through deleteAccessibleInterface. A row out of range gives null and leaves the map as it
    // was.
    QAccessibleInterface *child(int row) const override
    {
        if (row < 0 || row >= rowCount())
            return nullptr;
        if (const auto known = entries_.find(row); known != entries_.end())
            return QAccessible::accessibleInterface(known->second);
        auto *entry = new EntryAccessible(view(), row);
        entries_.emplace(row, QAccessible::registerAccessibleInterface(entry));
        return entry;
    }
    // The cast gives null for an interface of another kind. An entry of another list, or one whose
    // row no longer exists, is answered with -1 too.
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const auto *entry = dynamic_cast<const EntryAccessible *>(child);
        return entry && entry->view() == view() && entry->isValid() ? entry->row() : -1;
    }
    // Takes screen coordinates, the reverse of the mapping in an entry's rect(). Below the last
    // entry indexAt finds nothing, and the answer is null.
    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QModelIndex entry = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
        return entry.isValid() ? child(entry.row()) : nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        const QModelIndex current = view()->currentIndex();
        if (view()->hasFocus() && current.isValid())
            return child(current.row());
        return QAccessibleWidget::focusChild();
    }

    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        return column == 0 ? child(row) : nullptr;
    }
    int selectedCellCount() const override { return selectedRowCount(); }
    QList<QAccessibleInterface *> selectedCells() const override
    {
        QList<QAccessibleInterface *> cells;
        // Asking for the selection creates the interfaces of the selected rows that had none yet.
        for (const int row : selectedRows())
            cells.append(child(row));
        return cells;
    }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    int columnCount() const override { return 1; }
    int rowCount() const override
    {
        return view()->model() ? view()->model()->rowCount(view()->rootIndex()) : 0;
    }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override
    {
        QList<int> rows;
        if (!view()->selectionModel())
            return rows;
        // The model's selection is kept as ranges, which are spelled out here: 2 to 4 and 7 to 7
        // give 2, 3, 4, 7. The rows come in the order of the ranges, which need not be ascending.
        for (const QItemSelectionRange &range : view()->selectionModel()->selection())
            for (int row = range.top(); row <= range.bottom(); ++row)
                rows.append(row);
        return rows;
    }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override
    {
        return view()->selectionModel() &&
               view()->selectionModel()->isRowSelected(row, view()->rootIndex());
    }
    bool selectRow(int row) override
    {
        // Without a model rowCount() is 0, so this test also guards the use of model() below.
        if (row < 0 || row >= rowCount())
            return false;
        // Moves the current entry as well as the selection, so the view scrolls and reports focus
        // as it does for the keys.
        view()->setCurrentIndex(view()->model()->index(row, 0, view()->rootIndex()));
        return true;
    }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int row) override
    {
        // The selection model is checked here as well, since it is used directly below.
        if (row < 0 || row >= rowCount() || !view()->selectionModel())
            return false;
        view()->selectionModel()->select(view()->model()->index(row, 0, view()->rootIndex()),
                                         QItemSelectionModel::Deselect);
        return true;
    }
    bool unselectColumn(int) override { return false; }

    void modelChange(QAccessibleTableModelChangeEvent *event) override
    {
        // Entries before the change keep their rows and so their interfaces: appending an entry
        // costs nothing here, however long the list. Removing the oldest forgets them all, once
        // for each removal, which comes at most once for each chunk of arrivals.
        switch (event->modelChangeType()) {
        // After a reset a row number may stand for an entirely different entry, so no interface is
        // kept.
        case QAccessibleTableModelChangeEvent::ModelReset:
            forgetEntriesFrom(0);
            break;
        case QAccessibleTableModelChangeEvent::RowsInserted:
        case QAccessibleTableModelChangeEvent::RowsRemoved:
            // With entries 0 to 99 known, appending at row 100 finds no key to drop. Removing from
            // the front has first row 0 and empties the map; the survivors have moved up, and
            // child() makes them new interfaces.
            forgetEntriesFrom(event->firstRow());
            break;
        default:
            break;
        }
    }

private:
    // The cast holds because the constructor accepts nothing but a LogListView.
    LogListView *view() const { return static_cast<LogListView *>(widget()); }

    // Drops the given row and those after it. The interface is deleted in the body, while the
    // iterator still points at its id; erase then yields the next element.
    void forgetEntriesFrom(int row)
    {
        for (auto entry = entries_.lower_bound(row); entry != entries_.end();
             entry = entries_.erase(entry))
            QAccessible::deleteAccessibleInterface(entry->second);
    }

    // Ordered by row, which lets forgetEntriesFrom start at lower_bound and skip the entries
    // before it. It is mutable because child() is const and fills it.
    mutable std::map<int, QAccessible::Id> entries_;
};

// Qt offers the factories an object's class name and those of its base classes in turn. Null means
// that this factory doesn't handle the name, and Qt goes on looking.
QAccessibleInterface *accessibleFor(const QString &className, QObject *object)
{
    if (className == QLatin1String(LogListView::staticMetaObject.className()) && object &&
        object->isWidgetType())
        return new LogListAccessible(static_cast<LogListView *>(object));
    return nullptr;
}

} // namespace

void installLogListAccessibility()
{
    // A static local is initialised once, at the first call, so the lambda runs a single time
    // however many lists are made.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFor);
        return true;
    }();
    Q_UNUSED(installed);
}
