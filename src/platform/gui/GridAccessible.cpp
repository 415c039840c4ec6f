#include "platform/gui/GridAccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QPointer>

#include <unordered_set>
#include <vector>

#include "platform/gui/GridView.h"
#include "platform/gui/SearchFooter.h"

namespace sv::platform {

namespace {

// Qt's table interface of the view, with the view's search footer as one more
// child after the cells and headers, whose numbers stay as Qt counts them (the
// view tells a selection by them). The rows picked are the grid's: the rows a
// command takes, which Qt would count only where every column is selected, and
// a screen reader is told when the name of a cell it read changes. Everything
// else is Qt's table's.
class GridAccessible : public QAccessibleInterface, public QAccessibleTableInterface {
  public:
    GridAccessible(GridView& view, QAccessibleInterface& table)
        : view_(&view),
          table_(table),
          cells_(*table.tableInterface()),
          tableId_(QAccessible::uniqueId(&table)) {
        // The cells read are numbered by their places, which these move.
        const QAbstractItemModel* model = view.model();
        const auto forget = [this] { read_.clear(); };
        for (const auto change : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved,
                                  &QAbstractItemModel::columnsInserted, &QAbstractItemModel::columnsRemoved})
            QObject::connect(model, change, &watch_, forget);
        QObject::connect(model, &QAbstractItemModel::modelReset, &watch_, forget);
        QObject::connect(model, &QAbstractItemModel::layoutChanged, &watch_, forget);
    }
    ~GridAccessible() override {
        // Qt's table keeps the interfaces of the cells read; they go with it.
        if (QAccessible::accessibleInterface(tableId_) == &table_)
            QAccessible::deleteAccessibleInterface(tableId_);
    }
    GridAccessible(const GridAccessible&) = delete;
    GridAccessible& operator=(const GridAccessible&) = delete;

    bool isValid() const override { return table_.isValid(); }
    QObject* object() const override { return table_.object(); }
    QWindow* window() const override { return table_.window(); }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override {
        return table_.relations(match);
    }
    QAccessibleInterface* focusChild() const override {
        QWidget* focus = QApplication::focusWidget();
        const QWidget* footer = this->footer();
        if (footer && focus && footer->isAncestorOf(focus))
            return QAccessible::queryAccessibleInterface(focus);
        return handedOutCell(table_.focusChild());
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QWidget* footer = this->footer();
        if (footer && footer->isVisible() && footer->rect().contains(footer->mapFromGlobal(QPoint(x, y))))
            return QAccessible::queryAccessibleInterface(footer);
        return table_.childAt(x, y);
    }
    QAccessibleInterface* parent() const override { return table_.parent(); }
    QAccessibleInterface* child(int index) const override {
        const int cells = table_.childCount();
        if (index < cells)
            return handedOut(index, table_.child(index));
        QWidget* footer = this->footer();
        return index == cells && footer ? QAccessible::queryAccessibleInterface(footer) : nullptr;
    }
    int childCount() const override { return table_.childCount() + (footer() ? 1 : 0); }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const QWidget* footer = this->footer();
        if (child && footer && child->object() == footer)
            return table_.childCount();
        return table_.indexOfChild(child);
    }
    QString text(QAccessible::Text t) const override { return table_.text(t); }
    void setText(QAccessible::Text t, const QString& text) override { table_.setText(t, text); }
    QRect rect() const override { return table_.rect(); }
    QAccessible::Role role() const override { return table_.role(); }
    QAccessible::State state() const override { return table_.state(); }
    QColor foregroundColor() const override { return table_.foregroundColor(); }
    QColor backgroundColor() const override { return table_.backgroundColor(); }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return table_.interface_cast(type);
    }

    QAccessibleInterface* caption() const override { return cells_.caption(); }
    QAccessibleInterface* summary() const override { return cells_.summary(); }
    QAccessibleInterface* cellAt(int row, int column) const override {
        return handedOutCell(cells_.cellAt(row, column));
    }
    int selectedCellCount() const override { return cells_.selectedCellCount(); }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> selected = cells_.selectedCells();
        for (QAccessibleInterface* cell : selected) handedOutCell(cell);
        return selected;
    }
    QString columnDescription(int column) const override { return cells_.columnDescription(column); }
    QString rowDescription(int row) const override { return cells_.rowDescription(row); }
    int selectedColumnCount() const override { return cells_.selectedColumnCount(); }
    int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
    int columnCount() const override { return cells_.columnCount(); }
    int rowCount() const override { return cells_.rowCount(); }
    QList<int> selectedColumns() const override { return cells_.selectedColumns(); }
    QList<int> selectedRows() const override {
        QList<int> rows;
        if (!view_)
            return rows;
        const int shown = view_->model()->rowCount();
        for (const int row : view_->grid().selectedRows())
            if (const int at = GridTableModel::modelRow(row); at < shown)
                rows.push_back(at);
        return rows;
    }
    bool isColumnSelected(int column) const override { return cells_.isColumnSelected(column); }
    bool isRowSelected(int row) const override {
        if (!view_ || row < 0 || row >= view_->model()->rowCount())
            return false;
        const StringGrid& grid = view_->grid();
        return grid.isCellSelected(grid.selection().left, GridTableModel::gridRow(row));
    }
    bool selectRow(int row) override { return cells_.selectRow(row); }
    bool selectColumn(int column) override { return cells_.selectColumn(column); }
    bool unselectRow(int row) override { return cells_.unselectRow(row); }
    bool unselectColumn(int column) override { return cells_.unselectColumn(column); }
    void modelChange(QAccessibleTableModelChangeEvent* event) override { cells_.modelChange(event); }

    // Tells a screen reader that the names of the cells it read between
    // these corners changed, which it may keep until told.
    void tellNamesChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight) {
        const int columns = ChildColumns(*view_);
        std::vector<int> renamed;
        for (const int index : read_) {
            const int row = index / columns - 1;
            const int col = index % columns - 1;
            if (row >= topLeft.row() && row <= bottomRight.row() && col >= topLeft.column() &&
                col <= bottomRight.column())
                renamed.push_back(index);
        }
        // Telling hands the cell out again.
        for (const int index : renamed) {
            QAccessibleEvent event(view_.data(), QAccessible::NameChanged);
            event.setChild(index);
            QAccessible::updateAccessibility(&event);
        }
    }

  private:
    QWidget* footer() const { return view_ ? view_->madeSearchFooter() : nullptr; }

    // The cell `index` handed to a screen reader is one it may keep the name of.
    QAccessibleInterface* handedOut(int index, QAccessibleInterface* child) const {
        if (child && child->role() == QAccessible::Cell)
            read_.insert(index);
        return child;
    }
    QAccessibleInterface* handedOutCell(QAccessibleInterface* cell) const {
        return cell ? handedOut(table_.indexOfChild(cell), cell) : nullptr;
    }

    QPointer<GridView> view_;
    QAccessibleInterface& table_;
    QAccessibleTableInterface& cells_;
    QAccessible::Id tableId_;
    // The cells handed out, by their numbers among the table's children.
    mutable std::unordered_set<int> read_;
    QObject watch_;
};

// Qt's table interface comes from Qt's own factory, reached by asking for the
// view's interface while this factory steps aside. Qt then keeps the one made
// here as the view's interface; its own stays registered by its number, held
// by ours, and goes with it.
QAccessibleInterface* GridInterface(const QString& className, QObject* object) {
    static QObject* asking = nullptr;
    auto* view = qobject_cast<GridView*>(object);
    if (!view || object == asking || className != QLatin1String(GridView::staticMetaObject.className()))
        return nullptr;
    asking = object;
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(object);
    asking = nullptr;
    if (!table || !table->tableInterface())
        return nullptr;
    return new GridAccessible(*view, *table);
}

}  // namespace

int ChildColumns(const GridView& view) {
    return view.model()->columnCount() + 1;
}

void TellNamesChanged(GridView& view, const QModelIndex& topLeft, const QModelIndex& bottomRight) {
    if (auto* grid = dynamic_cast<GridAccessible*>(QAccessible::queryAccessibleInterface(&view)))
        grid->tellNamesChanged(topLeft, bottomRight);
}

void InstallGridAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(GridInterface);
        return true;
    }();
    (void)installed;
}

}  // namespace sv::platform
