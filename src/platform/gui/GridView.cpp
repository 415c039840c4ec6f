#include "platform/gui/GridView.h"

#include "platform/gui/GridAccessible.h"
#include "platform/gui/GridHeader.h"
#include "platform/gui/KeyboardPopup.h"
#include "platform/gui/QtText.h"
#include "platform/gui/SearchFooter.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QItemSelection>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QSignalBlocker>
#include <QToolTip>

#include <algorithm>
#include <utility>
#include <vector>

namespace sv::platform {
namespace {

constexpr int kRowPadding = 6;

// Sets a flag for the lifetime of the scope.
class FlagScope {
  public:
    explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

  private:
    bool& flag_;
};

}  // namespace

GridView::GridView(StringGrid& grid, QWidget* parent)
    : QTableView(parent), grid_(grid), model_(new GridTableModel(grid, this)), header_(new GridHeader(this)) {
    InstallGridAccessibility();
    setHorizontalHeader(header_);
    setModel(model_);
    setItemDelegate(new GridCellDelegate(
        [this](const QModelIndex& index) {
            const auto cell = cellOfIndex(index);
            return cell ? editorKind(cell->col, cell->row) : CellEditorKind::Text;
        },
        this));
    setSelectionBehavior(SelectItems);
    setSelectionMode(ExtendedSelection);
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
    // Tab leaves the grid for the next control, as in every other box; the
    // arrow keys move among the cells.
    setTabKeyNavigation(false);
    OpenPopupByKeys(this);
    setWordWrap(false);
    // Every row one line high and never measured: a large catalog stays smooth.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    fitRowHeightToFont();
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    connectColumnFit();

    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &GridView::userResizedColumn);
    connect(model_, &GridTableModel::gridColumnLayoutChanged, this, &GridView::applyColumnLayout);
    connect(model_, &GridTableModel::gridSelectionChanged, this, &GridView::showGridSelection);
    connect(model_, &QAbstractItemModel::modelReset, this, &GridView::applyColumnLayout);
    connect(model_, &QAbstractItemModel::columnsInserted, this, &GridView::applyColumnLayout);
    // Qt moves or trims a selection along with inserted or removed rows; the
    // grid keeps its selection by index, and the view shows the grid's.
    connect(model_, &GridTableModel::gridShapeAboutToChange, this, [this] { modelChanging_ = true; });
    connect(model_, &GridTableModel::gridShapeChanged, this, [this] {
        modelChanging_ = false;
        showGridSelection();
    });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &GridView::takeViewSelection);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, &GridView::takeViewSelection);

    applyColumnLayout();
    showGridSelection();
}

// A screen reader's bridge keeps an interface for every cell it was asked
// about, each holding a persistent index of the model, and drops them all when
// the view goes. Qt finds each such index again in the model's table of
// persistent indices, which takes time that grows with the table: the 12,000
// cells a screen reader user reads in a session took most of a minute to
// drop. Emptying the model first lets go of every persistent index at once,
// so each cell leaves at no cost. Nobody is told: the view and the windows
// around it are being taken down, and the grid keeps what it holds.
GridView::~GridView() {
    const QSignalBlocker quiet(model_);
    model_->releaseViews();
}

void GridView::setPictureProvider(GridTableModel::PictureProvider provider,
                                  GridTableModel::PicturePlacement placement) {
    model_->setPictureProvider(std::move(provider), placement);
}

void GridView::setEditorKindProvider(EditorKindProvider provider) {
    editorKinds_ = std::move(provider);
}

CellEditorKind GridView::editorKind(int col, int row) const {
    return editorKinds_ ? editorKinds_(col, row) : CellEditorKind::Text;
}

void GridView::setHintFilter(HintFilter filter) {
    hintFilter_ = std::move(filter);
}

QString GridView::hintFor(const QModelIndex& index) const {
    const auto cell = cellOfIndex(index);
    if (!cell || !longTextHints_)
        return {};
    const QString text = index.data(Qt::EditRole).toString();
    const bool fits = !text.contains(QLatin1Char('\n')) && contentWidth(index) <= columnWidth(index.column());
    if (text.isEmpty() || fits)
        return {};
    return hintFilter_ ? hintFilter_(cell->col, cell->row, text) : text;
}

void GridView::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        fitRowHeightToFont();
        queueColumnFit();
    }
}

void GridView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    layoutSearchFooter();
}

SearchFooter* GridView::searchFooter() {
    if (!footer_) {
        footer_ = new SearchFooter(*this);
        footer_->hide();
    }
    return footer_;
}

// The table sets the viewport's left and top margins for its headers; the
// search bar only adds the bottom one, so the header row stays in view.
void GridView::updateGeometries() {
    QTableView::updateGeometries();
    layoutSearchFooter();
}

void GridView::layoutSearchFooter() {
    const bool shown = footer_ && !footer_->isHidden();
    const QMargins margins = viewportMargins();
    const int bottom = shown ? footer_->height() : 0;
    if (margins.bottom() != bottom)
        setViewportMargins(margins.left(), margins.top(), margins.right(), bottom);
    if (shown) {
        const QRect cells = viewport()->geometry();
        footer_->setGeometry(cells.left(), cells.bottom() + 1, cells.width(), footer_->height());
    }
}

void GridView::fitRowHeightToFont() {
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + kRowPadding);
}

bool GridView::viewportEvent(QEvent* event) {
    // A viewport sized while it was not shown yet is spread as it shows.
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
        const bool handled = QTableView::viewportEvent(event);
        spreadColumns();
        return handled;
    }
    if (event->type() != QEvent::ToolTip)
        return QTableView::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    const QString hint = hintFor(index);
    if (hint.isEmpty()) {
        QToolTip::hideText();
        return true;
    }
    // Cell texts are shown as they are, never read as rich text.
    QToolTip::showText(help->globalPos(),
                       QStringLiteral("<p style='white-space:pre'>%1</p>").arg(hint.toHtmlEscaped()),
                       viewport(), visualRect(index));
    return true;
}

QModelIndex GridView::indexOfCell(int col, int row) const {
    return model_->index(GridTableModel::modelRow(row), col);
}

std::optional<GridCell> GridView::cellOfIndex(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != model_)
        return std::nullopt;
    return GridCell{index.column(), GridTableModel::gridRow(index.row())};
}

// ---- Column layout

void GridView::applyColumnLayout() {
    if (syncing_)
        return;
    FlagScope scope(syncing_);
    for (int col = 0; col < model_->columnCount(); ++col) {
        const int width = grid_.columnWidth(col);
        if (grid_.isColumnHidden(col)) {
            if (!isColumnHidden(col)) {
                setColumnWidth(col, width);
                setColumnHidden(col, true);
            }
            continue;
        }
        if (isColumnHidden(col))
            setColumnHidden(col, false);
        if (columnWidth(col) != width)
            setColumnWidth(col, width);
    }
}

void GridView::userResizedColumn(int col, int, int newWidth) {
    if (syncing_ || col >= grid_.colCount() || grid_.isColumnHidden(col))
        return;
    keepColumnWidths();
    {
        FlagScope scope(syncing_);
        grid_.setColumnWidth(col, newWidth);
    }
    emit columnResized(col);
}

// ---- Selection

bool GridView::isRowPicked(const QModelIndex& index) const {
    return grid_.isCellSelected(grid_.selection().left, GridTableModel::gridRow(index.row()));
}

// The row's cells over the selection's columns go in or out as one, so that a
// row is picked or not and never half; a row put in widens the columns to the
// one it was picked at.
void GridView::pickRow(const QModelIndex& index, RowPick pick) {
    const bool picked = isRowPicked(index);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    if (picked && pick == RowPick::Add)
        return;
    const GridRect rect = grid_.selection();
    const int left = picked ? rect.left : std::min(rect.left, index.column());
    const int right = picked ? rect.right : std::max(rect.right, index.column());
    QItemSelectionModel::SelectionFlags flags =
        picked ? QItemSelectionModel::Deselect : QItemSelectionModel::Select;
    if (selectionBehavior() == SelectRows)
        flags |= QItemSelectionModel::Rows;
    selectionModel()->select(
        QItemSelection(model_->index(index.row(), left), model_->index(index.row(), right)), flags);
    // The view shows what the grid made of it: every picked row over the same columns.
    showGridSelection();
}

// QTableView tells a screen reader of a selection's first cell by listing
// every selected cell first: Select All of a million rows would be 25 million
// indices and seconds of a frozen window. The first cell of the first block
// is the same cell, found without the list.
void GridView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    if (QAccessible::isActive()) {
        const auto tell = [this](const QItemSelection& blocks, QAccessible::Event kind) {
            const auto first =
                std::find_if(blocks.begin(), blocks.end(),
                             [](const QItemSelectionRange& block) { return !block.isEmpty(); });
            if (first == blocks.end())
                return;
            // The table's children count the header row and column first, as QTableView counts them.
            const int columns = model_->columnCount() + 1;
            QAccessibleEvent event(this, kind);
            event.setChild((first->top() + 1) * columns + first->left() + 1);
            QAccessible::updateAccessibility(&event);
        };
        tell(selected, QAccessible::SelectionAdd);
        tell(deselected, QAccessible::SelectionRemove);
    }
    QAbstractItemView::selectionChanged(selected, deselected);
}

// QTableView tells a screen reader that the new current cell has the focus,
// even while the focus is in another window (a scan filling the catalog
// behind its dialog): only a grid that has the focus says so.
void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    if (hasFocus())
        QTableView::currentChanged(current, previous);
    else
        QAbstractItemView::currentChanged(current, previous);
}

void GridView::showGridSelection() {
    if (syncing_)
        return;
    FlagScope scope(syncing_);
    const int rows = model_->rowCount();
    const int cols = model_->columnCount();
    if (rows == 0 || cols == 0) {
        selectionModel()->clear();
        return;
    }
    const auto modelIndex = [&](int col, int gridRow) {
        return model_->index(std::clamp(GridTableModel::modelRow(gridRow), 0, rows - 1),
                             std::clamp(col, 0, cols - 1));
    };
    const GridRect rect = grid_.selection();
    QItemSelection selection;
    if (grid_.hasRowSelection()) {
        const std::vector<int> selected = grid_.selectedRows();
        for (std::size_t i = 0; i < selected.size();) {
            std::size_t j = i;
            while (j + 1 < selected.size() && selected[j + 1] == selected[j] + 1) ++j;
            selection.select(modelIndex(rect.left, selected[i]), modelIndex(rect.right, selected[j]));
            i = j + 1;
        }
    } else {
        selection.select(modelIndex(rect.left, rect.top), modelIndex(rect.right, rect.bottom));
    }
    const GridCell current = grid_.currentCell();
    selectionModel()->setCurrentIndex(modelIndex(current.col, current.row), QItemSelectionModel::NoUpdate);
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void GridView::takeViewSelection() {
    if (syncing_ || modelChanging_)
        return;
    FlagScope scope(syncing_);
    const QItemSelection selection = selectionModel()->selection();
    const auto current = cellOfIndex(currentIndex());
    if (selection.isEmpty()) {
        if (current)
            grid_.setSelection({current->col, current->row, current->col, current->row}, current);
        return;
    }
    // Ranges over the same rows form one rectangle (Qt may split one around
    // hidden columns); anything else is a selection of rows over the columns
    // the ranges span.
    const QItemSelectionRange& first = selection.front();
    GridRect rect{first.left(), GridTableModel::gridRow(first.top()), first.right(),
                  GridTableModel::gridRow(first.bottom())};
    bool sameRows = true;
    for (const auto& range : selection) {
        sameRows = sameRows && range.top() == first.top() && range.bottom() == first.bottom();
        rect.left = std::min(rect.left, range.left());
        rect.right = std::max(rect.right, range.right());
    }
    if (sameRows) {
        grid_.setSelection(rect, current);
        return;
    }
    std::vector<int> rows;
    for (const auto& range : selection)
        for (int r = range.top(); r <= range.bottom(); ++r) rows.push_back(GridTableModel::gridRow(r));
    grid_.setSelectedRows(std::move(rows), rect.left, rect.right, current);
}

// ---- Clipboard and editing

void GridView::copyToClipboard() {
    const GridRect rect = grid_.selection();
    std::string text;
    if (grid_.hasRowSelection()) {
        for (int row : grid_.selectedRows()) text += grid_.copyText({rect.left, row, rect.right, row});
    } else {
        text = grid_.copyText(rect);
    }
    QGuiApplication::clipboard()->setText(toQString(text));
}

void GridView::cutToClipboard() {
    emit beforeClipboardCut();
    copyToClipboard();
    // Cells the user may not edit (a file's name, its bit rate) are copied but stay.
    const GridRect rect = grid_.selection();
    if (!grid_.hasRowSelection()) {
        grid_.editClearEditable(rect);
        return;
    }
    grid_.beginUndoGroup();
    for (int row : grid_.selectedRows()) grid_.editClearEditable({rect.left, row, rect.right, row});
    grid_.endUndoGroup();
}

void GridView::pasteFromClipboard() {
    const QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty())
        return;
    const GridRect rect = grid_.selection();
    const GridRect covered = grid_.pasteText(rect.left, rect.top, toStdString(text));
    if (!covered.isEmpty())
        grid_.setSelection(covered, GridCell{rect.left, rect.top});
}

void GridView::editCurrentCell() {
    const QModelIndex index = currentIndex();
    if (index.isValid() && (model_->flags(index) & Qt::ItemIsEditable))
        edit(index);
}

void GridView::setSelectionColors(const QColor& from, const QColor& to) {
    QPalette colors = palette();
    colors.setColor(QPalette::Highlight, from);
    setPalette(colors);
    look_.selectionColorTo = to;
}

void GridView::setSelectedTextColor(const QColor& color) {
    QPalette colors = palette();
    colors.setColor(QPalette::HighlightedText, color);
    setPalette(colors);
}

void GridView::setBackgroundColor(const QColor& color) {
    QPalette colors = palette();
    colors.setColor(QPalette::Base, color);
    setPalette(colors);
}

void GridView::setGridLineColor(const QColor& color) {
    look_.gridLineColor = color;
    setStyleSheet(QStringLiteral("QTableView { gridline-color: %1; }").arg(color.name()));
}

void GridView::setBandColors(const QColor& primary, const QColor& secondary) {
    look_.bandPrimary = primary;
    look_.bandSecondary = secondary;
    QPalette colors = palette();
    colors.setColor(QPalette::AlternateBase, primary);
    setPalette(colors);
}

void GridView::setBackgroundPicturePlacement(int display, int cells) {
    look_.pictureDisplay = display;
    look_.pictureCells = cells;
}

void GridView::setScrollBarsShown(bool horizontal, bool vertical) {
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void GridView::setFixedFont(const QFont& font) {
    horizontalHeader()->setFont(font);
}

void GridView::keyPressEvent(QKeyEvent* event) {
    // Space picks the current row and Ctrl+Space picks it apart or back out;
    // neither opens the editor (F2 does, or typing a text). A check box
    // takes its own Space.
    const Qt::KeyboardModifiers held = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (event->key() == Qt::Key_Space && (held == Qt::NoModifier || held == Qt::ControlModifier) &&
        currentIndex().isValid() && !(model_->flags(currentIndex()) & Qt::ItemIsUserCheckable)) {
        pickRow(currentIndex(), held == Qt::ControlModifier ? RowPick::Toggle : RowPick::Add);
        return;
    }
    const bool homeOrEnd = event->key() == Qt::Key_Home || event->key() == Qt::Key_End;
    if (homeOrEnd && look_.homeEnd == GridViewLook::HomeEnd::FirstLastRow &&
        !(event->modifiers() & Qt::ControlModifier) && model_->rowCount() > 0) {
        // Home and End go to the first and last row, keeping the column.
        const int row = event->key() == Qt::Key_Home ? 0 : model_->rowCount() - 1;
        const int col = currentIndex().isValid() ? currentIndex().column() : 0;
        setCurrentIndex(model_->index(row, col));
        return;
    }
    if (event->matches(QKeySequence::Copy))
        copyToClipboard();
    else if (event->matches(QKeySequence::Cut))
        cutToClipboard();
    else if (event->matches(QKeySequence::Paste))
        pasteFromClipboard();
    else
        QTableView::keyPressEvent(event);
}

// Ctrl+click picks rows apart as Ctrl+Space does. A press on a row picked
// already takes it out only on release: a window may start a drag of the
// picked rows from that press, which must not lose the row pressed.
void GridView::mousePressEvent(QMouseEvent* event) {
    pickedByPress_ = false;
    unpickOnRelease_.reset();
    const QModelIndex index = indexAt(event->position().toPoint());
    const Qt::KeyboardModifiers held = event->modifiers() & ~Qt::KeypadModifier;
    if (event->button() != Qt::LeftButton || held != Qt::ControlModifier || !index.isValid() ||
        (model_->flags(index) & Qt::ItemIsUserCheckable)) {
        QTableView::mousePressEvent(event);
        return;
    }
    pickedByPress_ = true;
    if (isRowPicked(index)) {
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        unpickOnRelease_ = index.row();
    } else {
        pickRow(index, RowPick::Toggle);
    }
}

// The table would drag a selection from its last press of its own.
void GridView::mouseMoveEvent(QMouseEvent* event) {
    if (!pickedByPress_ || !(event->buttons() & Qt::LeftButton))
        QTableView::mouseMoveEvent(event);
}

void GridView::mouseReleaseEvent(QMouseEvent* event) {
    if (!std::exchange(pickedByPress_, false)) {
        QTableView::mouseReleaseEvent(event);
        return;
    }
    const QModelIndex index = indexAt(event->position().toPoint());
    if (unpickOnRelease_ == index.row() && index.isValid() && isRowPicked(index))
        pickRow(index, RowPick::Toggle);
    unpickOnRelease_.reset();
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (const auto cell = cellOfIndex(indexAt(event->position().toPoint())))
        emit cellDoubleClicked(cell->col, cell->row);
    QTableView::mouseDoubleClickEvent(event);
}

}  // namespace sv::platform
