/*
 * Keeps a table of texts, objects and row colours and tells its observers what changes. Inserting
 * and removing rows or columns goes through changeShape, which calls the observers before and
 * after, or inside a bulk update only notes that a reset is due. Changes of cells, layout and
 * selection are gathered in the same way until the outermost endUpdate sends them. When rows move,
 * moveRowReferences takes the undo history, the current cell and the selection along. Row 0 keeps
 * its place when rows are inserted, removed or reordered, and writing a text below the last row
 * adds the rows it needs.
 */
#include "platform/StringGrid.h"

#include <algorithm>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace sv::platform {
namespace {

void checkRange(bool valid, const char* what) {
    if (!valid)
        throw std::out_of_range(what);
}

}  // namespace

// Refuses negative indexes only. An index past the end is each caller's matter: reads treat it as
// empty, text writes add rows, and some methods throw.
void StringGrid::checkCell(int col, int row) {
    if (col < 0 || row < 0)
        throw std::out_of_range("negative grid index");
}

// An empty rectangle must not lend its bounds to the minimum and maximum, so the other one is
// returned as it is. Bounds are inclusive, and the result also covers what lies between: {0,1,0,1}
// and {3,5,3,5} give {0,1,3,5}.
GridRect GridRect::united(const GridRect& other) const {
    if (isEmpty())
        return other;
    if (other.isEmpty())
        return *this;
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
}

// Counts below 1 become 1, so that row 0 and column 0 exist from the start.
StringGrid::StringGrid(int colCount, int rowCount)
    : rows_(static_cast<std::size_t>(std::max(1, rowCount))),
      columns_(static_cast<std::size_t>(std::max(1, colCount)), Column{kDefaultColumnWidth}) {}

StringGrid::~StringGrid() = default;

// ---- Notifications

void StringGrid::addObserver(StringGridObserver* observer) {
    // An observer added twice would otherwise hear each change twice.
    if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
        observers_.push_back(observer);
}

void StringGrid::removeObserver(StringGridObserver* observer) {
    std::erase(observers_, observer);
}

template <typename F>
void StringGrid::notify(F&& call) {
    // A copy, so that an observer may remove itself while it is called.
    const auto observers = observers_;
    // An observer that another one removes during this loop is still called from the copy, so it
    // must stay alive until the loop ends.
    for (auto* observer : observers) call(*observer);
}

void StringGrid::notifyCells(const GridRect& rect) {
    if (rect.isEmpty())
        return;
    // During an update a single rectangle is kept, so cells that did not change may be reported
    // along with those that did.
    if (isUpdating())
        pendingCells_ = pendingCells_.united(rect);
    else
        notify([&](StringGridObserver& o) { o.cellsChanged(rect); });
}

// Outside an undo group an edit is reported at once; inside one it is held in heldEdits_, joined
// where possible with the edit held last, and only with that one.
void StringGrid::notifyEdited(const GridRect& rect) {
    if (rect.isEmpty())
        return;
    if (undoGroupDepth_ == 0) {
        notify([&](StringGridObserver& o) { o.cellsEdited(rect); });
        return;
    }
    // Blocks side by side over the same rows, or one below the other over the
    // same columns, are one block: a clear of many columns is heard once.
    if (!heldEdits_.empty()) {
        GridRect& last = heldEdits_.back();
        const GridRect both = last.united(rect);
        const auto cells = [](const GridRect& r) {
            return static_cast<long long>(r.right - r.left + 1) * (r.bottom - r.top + 1);
        };
        const bool apart = rect.right < last.left || last.right < rect.left || rect.bottom < last.top ||
                           last.bottom < rect.top;
        // The first test finds an edit that lies within the last one. The second adds up cells:
        // {0,1,0,9} and {1,1,1,9} have 9 each and their union 18, so they join; with {2,1,2,9} the
        // union has 27 and they stay apart. The sum alone is not enough: {0,0,1,2} and {1,2,1,3}
        // have 6 and 2 cells and a union of 8, yet they overlap in one cell and leave (0,3)
        // unedited.
        if (both == last || (apart && cells(both) == cells(last) + cells(rect))) {
            last = both;
            return;
        }
    }
    heldEdits_.push_back(rect);
}

void StringGrid::notifyLayout() {
    if (isUpdating())
        pendingLayout_ = true;
    else
        notify([](StringGridObserver& o) { o.columnLayoutChanged(); });
}

void StringGrid::notifySelection() {
    if (isUpdating())
        pendingSelection_ = true;
    else
        notify([](StringGridObserver& o) { o.selectionChanged(); });
}

// Runs `change` between the two announcements, or inside an update drops both and leaves a reset
// for endUpdate. The selection is recorded first because `change` may move it through
// moveRowReferences. fitSelection stands first in the condition so that it runs whether or not the
// selection has already changed.
template <typename Before, typename Change, typename After>
void StringGrid::changeShape(Before&& before, Change&& change, After&& after) {
    const SelectionState selected = selectionState();
    if (isUpdating()) {
        change();
        pendingReset_ = true;
    } else {
        notify(before);
        change();
        notify(after);
    }
    // The selection may have gone with its rows.
    if (fitSelection() || selectionState() != selected)
        notifySelection();
}

void StringGrid::beginUpdate() {
    ++updateDepth_;
}

// Only the outermost call sends anything, and a call without a matching beginUpdate does nothing.
void StringGrid::endUpdate() {
    if (updateDepth_ == 0 || --updateDepth_ > 0)
        return;
    // The pending state is taken out before any observer is called, so an observer that starts an
    // update of its own begins with nothing pending and nothing is sent twice.
    const bool reset = std::exchange(pendingReset_, false);
    const GridRect cells = std::exchange(pendingCells_, GridRect{});
    const bool layout = std::exchange(pendingLayout_, false);
    const bool selection = std::exchange(pendingSelection_, false);
    // A reset makes observers read the cells anew, so the gathered cells are not reported beside
    // it.
    if (reset) {
        notify([](StringGridObserver& o) { o.gridAboutToBeReset(); });
        notify([](StringGridObserver& o) { o.gridReset(); });
    } else if (!cells.isEmpty()) {
        notify([&](StringGridObserver& o) { o.cellsChanged(cells); });
    }
    if (layout)
        notify([](StringGridObserver& o) { o.columnLayoutChanged(); });
    if (selection)
        notify([](StringGridObserver& o) { o.selectionChanged(); });
}

// ---- Shape
//
// Outside a bulk update each change is announced before and after it happens,
// as item views need; inside one the view is reset once at its end.

void StringGrid::setColCount(int count) {
    // Only the list of columns is resized; the rows keep the texts and objects of columns cut off.
    // Going from 5 columns to 3 announces the removal of 2 columns from column 3.
    count = std::max(1, count);
    const int old = colCount();
    const auto resize = [&] { columns_.resize(static_cast<std::size_t>(count), Column{defaultWidth_}); };
    if (count > old)
        changeShape([&](StringGridObserver& o) { o.columnsAboutToBeInserted(old, count - old); }, resize,
                    [&](StringGridObserver& o) { o.columnsInserted(old, count - old); });
    else if (count < old)
        changeShape([&](StringGridObserver& o) { o.columnsAboutToBeRemoved(count, old - count); }, resize,
                    [&](StringGridObserver& o) { o.columnsRemoved(count, old - count); });
}

// Never shrinks the grid. The new rows go in at rowCount(), so no existing row moves.
void StringGrid::growRowsTo(int count) {
    if (count > rowCount())
        insertRows(rowCount(), count - rowCount());
}

void StringGrid::setRowCount(int count) {
    count = std::max(1, count);
    if (count > rowCount())
        growRowsTo(count);
    else if (count < rowCount())
        removeRows(count, rowCount() - count);
}

// Position rowCount() appends; position 0 is refused, as row 0 must stay first.
void StringGrid::insertRows(int first, int count) {
    checkRange(first >= 1 && first <= rowCount(), "row insert position");
    if (count <= 0)
        return;
    // Rows added at the end move none: a catalog growing row by row must not
    // walk its undo history for each one.
    const bool rowsMove = first < rowCount();
    // Inserting 2 rows at 3 leaves row 2 where it is and turns row 3 into row 5. The references
    // are moved after the rows, while observers are told that the insertion is done only when both
    // agree.
    changeShape([&](StringGridObserver& o) { o.rowsAboutToBeInserted(first, count); },
                [&] {
                    rows_.insert(rows_.begin() + first, static_cast<std::size_t>(count), Row{});
                    if (rowsMove)
                        moveRowReferences([&](int r) { return r >= first ? r + count : r; },
                                          RowMove::Inserted);
                },
                [&](StringGridObserver& o) { o.rowsInserted(first, count); });
}

void StringGrid::removeRows(int first, int count) {
    checkRange(first >= 1, "row remove position");
    // With 10 rows, removing 5 from row 8 removes 2. A start past the end gives a count of zero or
    // less, and nothing happens.
    count = std::min(count, rowCount() - first);
    if (count <= 0)
        return;
    changeShape([&](StringGridObserver& o) { o.rowsAboutToBeRemoved(first, count); },
                [&] {
                    rows_.erase(rows_.begin() + first, rows_.begin() + first + count);
                    // Removing rows 3 and 4 leaves 2 as it is, maps 3 and 4 to -1, which means
                    // gone, and turns 5 into 3.
                    moveRowReferences(
                        [&](int r) { return r < first            ? r
                                            : r >= first + count ? r - count
                                                                 : -1; },
                        RowMove::Removed);
                },
                [&](StringGridObserver& o) { o.rowsRemoved(first, count); });
}

// Takes rows in any order; duplicates, row 0 and rows outside the grid are ignored. The list must
// be sorted and free of duplicates before newRow searches it and counts by position.
void StringGrid::removeRowSet(std::vector<int> rows) {
    std::erase_if(rows, [&](int r) { return r < 1 || r >= rowCount(); });
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows.empty())
        return;
    // Rows below a removed one move up by the number of removed rows above them.
    const auto newRow = [&rows](int r) {
        // With rows 2 and 5 removed, row 4 becomes 3, row 5 gives -1 and row 7 becomes 5.
        const auto at = std::lower_bound(rows.begin(), rows.end(), r);
        return at != rows.end() && *at == r ? -1 : r - static_cast<int>(at - rows.begin());
    };
    // Keeps the grid in an update until the function returns, so changeShape notes one reset for
    // all the scattered rows and does not call the empty callbacks below.
    const GridUpdate update(*this);
    changeShape([](StringGridObserver&) {},
                [&] {
                    // Closes the gaps in one pass: `kept` is the next free place, starting behind
                    // row 0, and never runs ahead of `r`, so no row is overwritten before it has
                    // been moved.
                    std::size_t kept = 1;
                    for (std::size_t r = 1; r < rows_.size(); ++r)
                        if (newRow(static_cast<int>(r)) >= 0) {
                            // A row already in its place is left alone, as moving it onto itself
                            // could lose its content.
                            if (kept != r)
                                rows_[kept] = std::move(rows_[r]);
                            ++kept;
                        }
                    rows_.resize(kept);
                    moveRowReferences(newRow, RowMove::Removed);
                },
                [](StringGridObserver&) {});
}

// Called once the rows have moved: newRow takes an old row number and returns the new one, or -1
// for a removed row. While selectedRows_ is empty, the rectangle selection_ is the whole
// selection; otherwise the list names the picked rows and selection_ spans them.
void StringGrid::moveRowReferences(const std::function<int(int)>& newRow, RowMove move) {
    undo_.remapRows(newRow);
    // A rectangle follows its rows as rows picked apart do. Rows removed from
    // it leave it whole; rows inserted inside it or a new order may part its
    // rows, which are then picked apart: no row that came between is picked.
    const bool rectangle = selectedRows_.empty();
    if (rectangle && selection_.top < selection_.bottom) {
        if (move == RowMove::Removed) {
            // Both ends move inwards to the nearest row that stays. With 3 to 6 selected and 5 to
            // 8 removed, the bottom falls to 4 and the selection becomes 3 to 4. When no selected
            // row stays, the rectangle keeps its numbers, and the callers that remove rows have
            // changeShape fit it afterwards.
            int top = selection_.top;
            int bottom = selection_.bottom;
            while (top <= bottom && newRow(top) < 0) ++top;
            while (bottom >= top && newRow(bottom) < 0) --bottom;
            if (top <= bottom) {
                selection_.top = newRow(top);
                selection_.bottom = newRow(bottom);
            }
            const int current = newRow(current_.row);
            current_.row = current >= 0 ? current : selection_.top;
            return;
        }
        // Every row in a new order is still every row.
        const bool everyRow = selection_.top == 1 && selection_.bottom == rowCount() - 1;
        if (move == RowMove::Reordered && everyRow) {
            current_.row = newRow(current_.row);
            return;
        }
        // The rectangle is written out row by row so that each row can go its own way below.
        for (int r = selection_.top; r <= selection_.bottom; ++r) selectedRows_.push_back(r);
    }
    if (selectedRows_.empty()) {
        // The current cell alone.
        if (const int moved = newRow(current_.row); moved >= 0)
            current_.row = moved;
        // A row that was removed has no new number, so the old one is kept.
        if (const int moved = newRow(selection_.top); moved >= 0)
            selection_.top = selection_.bottom = moved;
        return;
    }
    std::vector<int> kept;
    for (int r : selectedRows_)
        if (const int moved = newRow(r); moved >= 0)
            kept.push_back(moved);
    // A new order may have mixed the rows up, and front() and back() are read below as the lowest
    // and the highest.
    std::sort(kept.begin(), kept.end());
    // The rectangle spans the rows that stay, never the rows between them;
    // with none left it shrinks to the place of the first.
    if (kept.empty()) {
        selection_.top = selection_.bottom = selectedRows_.front();
    } else {
        selection_.top = kept.front();
        selection_.bottom = kept.back();
    }
    const int current = newRow(current_.row);
    current_.row = current >= 0 ? current : selection_.top;
    // A rectangle whose rows still lie together stays one.
    if (rectangle && !kept.empty() && kept.back() - kept.front() + 1 == static_cast<int>(kept.size()))
        kept.clear();
    // An empty list makes the selection a plain rectangle again. Rectangle 2 to 4 with two rows
    // inserted at 2 gives 4, 5, 6, and 6 - 4 + 1 is 3 rows, so the list was emptied. One row
    // inserted at 3 gives 2, 4, 5, which span 4 places for 3 rows, so the list stays.
    selectedRows_ = std::move(kept);
}

void StringGrid::insertColumns(int first, int count) {
    checkRange(first >= 0 && first <= colCount(), "column insert position");
    if (count <= 0)
        return;
    changeShape([&](StringGridObserver& o) { o.columnsAboutToBeInserted(first, count); },
                [&] {
                    columns_.insert(columns_.begin() + first, static_cast<std::size_t>(count),
                                    Column{defaultWidth_});
                    // Texts and objects are kept per row, so each row must shift its own or they
                    // would end up under the wrong columns.
                    for (auto& row : rows_) {
                        row.texts.insertCells(first, count);
                        row.objects.shift(first, count);
                    }
                    undo_.remapColumns([&](int c) { return c >= first ? c + count : c; });
                },
                [&](StringGridObserver& o) { o.columnsInserted(first, count); });
}

// ---- Cells

std::string StringGrid::cell(int col, int row) const {
    return std::string(cellView(col, row));
}

// A row past the end reads as empty. Use the view before the grid changes again; cell() gives a
// copy that can be kept.
std::string_view StringGrid::cellView(int col, int row) const {
    checkCell(col, row);
    if (row >= rowCount())
        return {};
    return rows_[static_cast<std::size_t>(row)].texts.cell(col);
}

int StringGrid::usedCellCount(int row) const {
    checkCell(0, row);
    return row < rowCount() ? rows_[static_cast<std::size_t>(row)].texts.usedCellCount() : 0;
}

// Writing to row 7 of a grid with 3 rows first makes it 8 rows, and observers hear of that before
// the text is there. The reference holds only until rows are next added or removed, as rows_ may
// then move in memory.
StringGrid::Row& StringGrid::rowForWrite(int col, int row) {
    checkCell(col, row);
    growRowsTo(row + 1);
    return rows_[static_cast<std::size_t>(row)];
}

// Tells no observer; the caller has to.
void StringGrid::writeCell(int col, int row, std::string_view text) {
    rowForWrite(col, row).texts.setCell(col, text, colCount());
}

void StringGrid::setCell(int col, int row, std::string_view text) {
    writeCell(col, row, text);
    notifyCells({col, row, col, row});
}

void StringGrid::setRowCells(int row, std::span<const std::string_view> texts) {
    rowForWrite(0, row).texts.assign(texts);
    // The whole width is reported even for a shorter list, as the row's former texts may have
    // reached further: 3 texts in 5 columns report columns 0 to 4, while 7 texts report 0 to 6.
    notifyCells({0, row, std::max(colCount(), static_cast<int>(texts.size())) - 1, row});
}

void StringGrid::clearCells(const GridRect& rect) {
    checkCell(rect.left, rect.top);
    // The rectangle may reach below the last row; clearing adds no rows.
    const int bottom = std::min(rect.bottom, rowCount() - 1);
    for (int r = rect.top; r <= bottom; ++r) {
        auto& texts = rows_[static_cast<std::size_t>(r)].texts;
        // Emptying a whole row drops its block rather than rewriting it cell by cell.
        if (rect.left == 0 && (rect.right >= texts.cellCount() || texts.isEmptyFrom(rect.right + 1))) {
            texts.clear();
            continue;
        }
        // Cells already empty are skipped to spare rewriting the row's block. cellCount() is asked
        // again each time, as a write may change it.
        for (int c = rect.left; c <= rect.right && c < texts.cellCount(); ++c)
            if (!texts.cell(c).empty())
                texts.setCell(c, {});
    }
    notifyCells({rect.left, rect.top, rect.right, bottom});
}

// ---- Objects and row colours

GridObjectId StringGrid::object(int col, int row) const {
    checkCell(col, row);
    return row < rowCount() ? rows_[static_cast<std::size_t>(row)].objects.at(col) : kNoGridObject;
}

void StringGrid::setObject(int col, int row, GridObjectId id) {
    checkCell(col, row);
    // Unlike a text, an object does not make the grid grow: its row must exist.
    checkRange(row < rowCount(), "object beyond the last row");
    rows_[static_cast<std::size_t>(row)].objects.set(col, id);
    notifyCells({col, row, col, row});
}

void StringGrid::clearObjects(const GridRect& rect) {
    checkCell(rect.left, rect.top);
    const int bottom = std::min(rect.bottom, rowCount() - 1);
    for (int r = rect.top; r <= bottom; ++r)
        rows_[static_cast<std::size_t>(r)].objects.erase(rect.left, rect.right);
    notifyCells({rect.left, rect.top, rect.right, bottom});
}

std::optional<GridColor> StringGrid::rowColor(int row) const {
    checkCell(0, row);
    if (row >= rowCount() || rows_[static_cast<std::size_t>(row)].color == kNoColor)
        return std::nullopt;
    return rows_[static_cast<std::size_t>(row)].color;
}

void StringGrid::setRowColor(int row, GridColor color) {
    checkCell(0, row);
    checkRange(row < rowCount(), "colour beyond the last row");
    // Only the low 24 bits are kept: 0xFF102030 is stored as 0x00102030.
    rows_[static_cast<std::size_t>(row)].color = color & 0x00FFFFFFu;
    notifyCells({0, row, colCount() - 1, row});
}

void StringGrid::clearRowColor(int row) {
    checkCell(0, row);
    // A missing row has no colour to clear, so this returns quietly where setRowColor throws.
    if (row >= rowCount())
        return;
    rows_[static_cast<std::size_t>(row)].color = kNoColor;
    notifyCells({0, row, colCount() - 1, row});
}

// ---- Columns

bool StringGrid::isColumnHidden(int col) const {
    checkCell(col, 0);
    return col < colCount() && columns_[static_cast<std::size_t>(col)].hidden;
}

void StringGrid::setColumnHidden(int col, bool hidden) {
    checkRange(col >= 0 && col < colCount(), "column index");
    auto& column = columns_[static_cast<std::size_t>(col)];
    if (column.hidden == hidden)
        return;
    column.hidden = hidden;
    notifyLayout();
}

void StringGrid::unhideAllColumns() {
    bool changed = false;
    // exchange returns the former value, so `changed` becomes true if a column was hidden; |= does
    // not stop early, so the columns after it are shown too.
    for (auto& column : columns_) changed |= std::exchange(column.hidden, false);
    if (changed)
        notifyLayout();
}

int StringGrid::visibleColumnCount() const {
    return static_cast<int>(
        std::count_if(columns_.begin(), columns_.end(), [](const Column& c) { return !c.hidden; }));
}

// Turns a position among the visible columns into a column index, or -1 when there are too few.
// The count goes down only at visible columns: with column 1 of 4 hidden, position 1 gives column
// 2.
int StringGrid::realColumn(int displayCol) const {
    if (displayCol < 0)
        return -1;
    for (int c = 0; c < colCount(); ++c)
        if (!columns_[static_cast<std::size_t>(c)].hidden && displayCol-- == 0)
            return c;
    return -1;
}

int StringGrid::columnWidth(int col) const {
    checkCell(col, 0);
    return col < colCount() ? columns_[static_cast<std::size_t>(col)].width : defaultWidth_;
}

void StringGrid::setColumnWidth(int col, int width) {
    checkRange(col >= 0 && col < colCount(), "column index");
    width = std::max(0, width);
    if (std::exchange(columns_[static_cast<std::size_t>(col)].width, width) != width)
        notifyLayout();
}

// Replaces widths set for single columns too, and columns added later by setColCount or
// insertColumns start with it.
void StringGrid::setDefaultColumnWidth(int width) {
    defaultWidth_ = std::max(0, width);
    for (auto& column : columns_) column.width = defaultWidth_;
    notifyLayout();
}

// ---- Sorting

void StringGrid::reorderRows(std::span<const int> byKey) {
    checkRange(byKey.size() + 1 == rows_.size(), "row order");
    // byKey[i] is the old row that goes to place i + 1, row 0 being left out. For {3,1,2}, old row
    // 3 becomes 1, row 1 becomes 2 and row 2 becomes 3. Zero marks a row not yet seen, so a
    // repeated row throws; with the size check this proves that each row is named once, before
    // anything has moved.
    std::vector<int> newIndex(rows_.size(), 0);
    for (std::size_t i = 0; i < byKey.size(); ++i) {
        const int row = byKey[i];
        checkRange(row >= 1 && row < rowCount() && newIndex[static_cast<std::size_t>(row)] == 0, "row order");
        newIndex[static_cast<std::size_t>(row)] = static_cast<int>(i) + 1;
    }
    // Each part of the rows moves through a buffer of that part alone: a
    // second array of whole rows would hold three times as much beside the
    // first.
    const auto reorder = [&](auto Row::*part) {
        using Part = std::remove_reference_t<decltype(rows_[0].*part)>;
        std::vector<Part, LargeBlockAllocator<Part>> moved(byKey.size());
        for (std::size_t i = 0; i < byKey.size(); ++i)
            moved[i] = std::move(rows_[static_cast<std::size_t>(byKey[i])].*part);
        // Written back only after all have been taken out, since a direct move would overwrite
        // rows still to be read.
        for (std::size_t i = 0; i < byKey.size(); ++i) rows_[i + 1].*part = std::move(moved[i]);
    };
    reorder(&Row::texts);
    reorder(&Row::objects);
    reorder(&Row::color);
    const SelectionState before = selectionState();
    moveRowReferences(
        [&](int r) { return r > 0 && r < rowCount() ? newIndex[static_cast<std::size_t>(r)] : r; },
        RowMove::Reordered);
    notifyCells({0, 1, colCount() - 1, rowCount() - 1});
    // The selection went with its rows: the view must show where.
    if (selectionState() != before)
        notifySelection();
}

// ---- Copies

void StringGrid::swapRows(StringGrid& other) {
    if (&other == this)
        return;
    const auto swap = [&] {
        rows_.swap(other.rows_);
        for (StringGrid* grid : {this, &other}) {
            grid->undo_.clear();
            grid->selectedRows_.clear();
        }
    };
    changeShape([](StringGridObserver& o) { o.gridAboutToBeReset(); },
                [&] {
                    other.changeShape([](StringGridObserver& o) { o.gridAboutToBeReset(); }, swap,
                                      [](StringGridObserver& o) { o.gridReset(); });
                },
                [](StringGridObserver& o) { o.gridReset(); });
}

void StringGrid::copyFrom(const StringGrid& source) {
    if (&source == this)
        return;
    changeShape([](StringGridObserver& o) { o.gridAboutToBeReset(); },
                [&] {
                    rows_ = source.rows_;
                    columns_ = source.columns_;
                    defaultWidth_ = source.defaultWidth_;
                    // The recorded steps describe the content just replaced and would no longer
                    // fit.
                    undo_.clear();
                    selectedRows_.clear();
                },
                [](StringGridObserver& o) { o.gridReset(); });
}

void StringGrid::copyColumnsFrom(const StringGrid& source, int firstCol, int lastCol, GridCopy what) {
    checkCell(firstCol, 0);
    if (&source == this || lastCol < firstCol)
        return;
    // Gives both grids the same number of rows, which the loop relies on when it indexes them
    // together.
    setRowCount(source.rowCount());
    constexpr std::size_t kPrefetchRows = 16;
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        // Asks for a row 16 ahead, so that its texts can be in the cache when the loop gets there;
        // the last 16 rounds have no such row.
        if (r + kPrefetchRows < rows_.size())
            source.rows_[r + kPrefetchRows].texts.prefetchForCopy();
        copyRowColumns(rows_[r], source.rows_[r], firstCol, lastCol, what);
    }
    undo_.clear();
    notifyCells({firstCol, 0, lastCol, rowCount() - 1});
}

void StringGrid::copyRowColumnsFrom(const StringGrid& source, int row, int firstCol, int lastCol,
                                    GridCopy what) {
    checkCell(firstCol, row);
    // Both grids must already have the row; nothing is added here, unlike in copyColumnsFrom.
    checkRange(row < rowCount() && row < source.rowCount(), "row copied beyond the last row");
    if (&source == this || lastCol < firstCol)
        return;
    const auto at = static_cast<std::size_t>(row);
    copyRowColumns(rows_[at], source.rows_[at], firstCol, lastCol, what);
    undo_.clear();
    notifyCells({firstCol, row, lastCol, row});
}

void StringGrid::copyRowColumns(Row& row, const Row& from, int firstCol, int lastCol, GridCopy what) {
    row.texts.copyCellsFrom(from.texts, firstCol, lastCol);
    if (what == GridCopy::TextsAndObjects)
        row.objects.copyFrom(from.objects, firstCol, lastCol);
}

// Counts capacity, so memory reserved for rows not yet used is included. The columns and the undo
// history are not.
std::size_t StringGrid::textMemoryBytes() const {
    std::size_t bytes = rows_.capacity() * sizeof(Row);
    for (const auto& row : rows_) {
        bytes += row.texts.allocatedBytes();
        bytes += row.objects.heapBytes();
    }
    return bytes;
}

}  // namespace sv::platform
