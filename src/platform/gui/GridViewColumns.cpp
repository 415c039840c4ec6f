#include "platform/gui/GridView.h"

#include "platform/gui/GridHeader.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QStyle>

#include <algorithm>
#include <vector>

// The column work of GridView: widths that fit the texts, and sorting.
namespace sv::platform {
namespace {

// Rows measured for a column's width, whatever the grid holds.
constexpr int kMeasuredRows = 256;
// The widest a column's typical text makes it, in average characters.
constexpr int kFittedWidthChars = 36;
// What a grid too narrow for its texts still shows of each, in average
// characters ("Sonic Youth"), scrolling rather than cutting a name to "Son…".
constexpr int kReadableWidthChars = 16;
// Rows may arrive one at a time (a scan): the columns are measured once they
// stopped coming for this long.
constexpr int kFitSettleMs = 100;

QString& FitColumnsCaption() {
    static QString caption = QStringLiteral("Fit Column Widths");
    return caption;
}

}  // namespace

// ---- Widths that fit the texts

void GridView::setFitColumnsCaption(const QString& caption) {
    FitColumnsCaption() = caption;
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* view = qobject_cast<GridView*>(widget))
            view->fitColumnsCommand_->setText(caption);
}

void GridView::contextMenuEvent(QContextMenuEvent* event) {
    // Shift+F10 or the Menu key on a grid without a pop-up of its own.
    if (event->reason() != QContextMenuEvent::Keyboard)
        return QTableView::contextMenuEvent(event);
    headerMenu_->popup(event->globalPos());
    event->accept();
}

void GridView::connectColumnFit() {
    fitColumnsCommand_ = new QAction(FitColumnsCaption(), this);
    fitColumnsCommand_->setObjectName(QStringLiteral("pFitColumns"));
    connect(fitColumnsCommand_, &QAction::triggered, this, &GridView::fitColumnWidths);
    headerMenu_ = new QMenu(this);
    headerMenu_->addAction(fitColumnsCommand_);
    header_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { headerMenu_->popup(header_->mapToGlobal(at)); });
    // The table would measure the rows in view and a thousand more; the grid
    // measures its sample, as the fitted widths do.
    disconnect(horizontalHeader(), &QHeaderView::sectionHandleDoubleClicked, this, nullptr);
    connect(horizontalHeader(), &QHeaderView::sectionHandleDoubleClicked, this,
            &GridView::fitColumnToContents);
    fitTimer_.setSingleShot(true);
    fitTimer_.setInterval(kFitSettleMs);
    connect(&fitTimer_, &QTimer::timeout, this, [this] {
        // A grid in the middle of a change (a job that runs the event loop)
        // is measured once the change is whole.
        if (grid_.isUpdating()) {
            fitTimer_.start();
            return;
        }
        measureColumns();
        spreadColumns();
    });
    connect(model_, &QAbstractItemModel::modelReset, this, &GridView::queueColumnFit);
    connect(model_, &QAbstractItemModel::columnsInserted, this, &GridView::queueColumnFit);
    connect(model_, &QAbstractItemModel::rowsInserted, this, &GridView::queueColumnFit);
    connect(model_, &QAbstractItemModel::headerDataChanged, this, &GridView::queueColumnFit);
    connect(model_, &GridTableModel::gridColumnLayoutChanged, this, [this] {
        // Widths change with every fit; only other columns shown ask for a new one.
        std::vector<int> shown;
        for (int col = 0; col < grid_.colCount(); ++col)
            if (!grid_.isColumnHidden(col))
                shown.push_back(col);
        if (!std::equal(shown.begin(), shown.end(), needs_.begin(), needs_.end(),
                        [](int col, const auto& need) { return col == need.first; }))
            queueColumnFit();
    });
}

void GridView::fitColumnWidths() {
    fitting_ = true;
    fitColumnsCommand_->setEnabled(false);
    measureColumns();
    spreadColumns();
}

void GridView::keepColumnWidths() {
    fitting_ = false;
    fitColumnsCommand_->setEnabled(true);
    fitTimer_.stop();
    needs_.clear();
}

void GridView::queueColumnFit() {
    if (fitting_)
        fitTimer_.start();
}

// What a cell shows on its one line: its text, a picture beside it or in its
// place, a check box.
int GridView::contentWidth(const QModelIndex& index) const {
    const QString text = index.data(Qt::DisplayRole).toString();
    int width = text.isEmpty() ? 0 : fontMetrics().horizontalAdvance(text) + 2 * kCellTextMargin;
    if (index.data(Qt::DecorationRole).isValid())
        width +=
            (iconSize().isValid() ? iconSize().width() : style()->pixelMetric(QStyle::PM_SmallIconSize)) +
            kCellTextMargin;
    if (const QVariant picture = index.data(GridTableModel::CellPictureRole); picture.isValid())
        width = std::max(
            width, picture.value<QPixmap>().deviceIndependentSize().toSize().width() + 2 * kCellTextMargin);
    if (index.data(Qt::CheckStateRole).isValid())
        width += style()->pixelMetric(QStyle::PM_IndicatorWidth) + 2 * kCellTextMargin;
    return width;
}

void GridView::measureColumns() {
    needs_.clear();
    const std::vector<int> rows = SampleRows(0, model_->rowCount() - 1, kMeasuredRows);
    const int cap = kFittedWidthChars * fontMetrics().averageCharWidth();
    std::vector<int> widths;
    for (int col = 0; col < std::min(model_->columnCount(), grid_.colCount()); ++col) {
        if (grid_.isColumnHidden(col))
            continue;
        widths.clear();
        for (const int row : rows) widths.push_back(contentWidth(model_->index(row, col)));
        needs_.push_back({col, {header_->titleWidth(col), std::min(TypicalWidth(widths), cap)}});
    }
}

void GridView::spreadColumns() {
    if (!fitting_ || needs_.empty())
        return;
    // Columns taken away since the measuring are measured anew.
    if (needs_.back().first >= grid_.colCount()) {
        queueColumnFit();
        return;
    }
    std::vector<ColumnNeed> needs;
    for (const auto& need : needs_) needs.push_back(need.second);
    const std::vector<int> widths =
        SpreadOverWidth(needs, viewport()->width(), kReadableWidthChars * fontMetrics().averageCharWidth());
    {
        GridUpdate update(grid_);
        for (size_t i = 0; i < widths.size(); ++i) grid_.setColumnWidth(needs_[i].first, widths[i]);
    }
    // The table brings its scroll bars in line with new widths on a timer of
    // its own, which a resize meanwhile may leave with a bar for nothing.
    updateGeometries();
}

void GridView::fitColumnToContents(int col) {
    if (col < 0 || col >= grid_.colCount() || grid_.isColumnHidden(col))
        return;
    int widest = 0;
    for (const int row : SampleRows(0, model_->rowCount() - 1, kMeasuredRows))
        widest = std::max(widest, contentWidth(model_->index(row, col)));
    keepColumnWidths();
    grid_.setColumnWidth(col, std::max(header_->titleWidth(col), std::min(widest, viewport()->width())));
    emit columnResized(col);
}

// ---- Sorting

void GridView::setSortHandler(SortHandler handler) {
    sortHandler_ = std::move(handler);
    QHeaderView* header = horizontalHeader();
    // A header click sorts; it does not select the column.
    disconnect(header, &QHeaderView::sectionPressed, this, nullptr);
    disconnect(header, &QHeaderView::sectionEntered, this, nullptr);
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(-1, Qt::AscendingOrder);
    connect(header, &QHeaderView::sectionClicked, this, &GridView::sortByColumnClicked);
}

// The header has flipped its indicator by the time it tells of the click; the
// order follows the last sort instead: a new column ascending, the same one
// reversed.
void GridView::sortByColumnClicked(int col) {
    const bool again = col == sortColumn_ && sortOrder_ == SortOrder::Ascending;
    sortGridBy(col, again ? SortOrder::Descending : SortOrder::Ascending);
}

void GridView::sortByCurrentColumn(SortOrder order) {
    if (const QModelIndex current = currentIndex(); isSortable() && current.isValid())
        sortGridBy(current.column(), order);
}

void GridView::sortGridBy(int col, SortOrder order) {
    if (col < 0 || col >= grid_.colCount())
        return;
    sortColumn_ = col;
    sortOrder_ = order;
    sortHandler_(col, order);
    horizontalHeader()->setSortIndicator(
        col, order == SortOrder::Ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

}  // namespace sv::platform
