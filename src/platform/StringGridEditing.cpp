// The parts of the grid that answer the user: selection, edits, clipboard,
// undo and redo.
#include "platform/GridClipboard.h"
#include "platform/StringGrid.h"

#include <algorithm>
#include <utility>

namespace sv::platform {

// ---- Selection

bool StringGrid::fitSelection() {
    const GridRect before = selection_;
    const GridCell current = current_;
    // With only the header row left, the last row still counts as 1, so the selection rests on row
    // 1 although the grid has none. selectedRows() checks against rowCount() for this reason and
    // then returns nothing.
    const int lastRow = std::max(1, rowCount() - 1);
    const int lastCol = colCount() - 1;
    selection_.left = std::clamp(selection_.left, 0, lastCol);
    // Clamped against the left edge just fitted, so the rectangle never turns inside out: in a
    // grid of 5 columns, 3 to 9 becomes 3 to 4, and 7 to 9 becomes 4 to 4.
    selection_.right = std::clamp(selection_.right, selection_.left, lastCol);
    selection_.top = std::clamp(selection_.top, 1, lastRow);
    selection_.bottom = std::clamp(selection_.bottom, selection_.top, lastRow);
    current_.col = std::clamp(current_.col, 0, lastCol);
    current_.row = std::clamp(current_.row, 1, lastRow);
    return before != selection_ || current != current_;
}

void StringGrid::setSelection(const GridRect& rect, std::optional<GridCell> current) {
    // Dropping a multi-row selection changes which cells show as selected even when the rectangle
    // stays the same, so it has to raise a notification by itself.
    const bool hadRows = !selectedRows_.empty();
    selectedRows_.clear();
    const GridRect before = selection_;
    const GridCell beforeCurrent = current_;
    // Corners may come in any order, as from a drag up and to the left: left 5, top 8, right 2,
    // bottom 3 becomes 2, 3, 5, 8. The default current cell is taken after this, from the true top
    // left.
    selection_ = {std::min(rect.left, rect.right), std::min(rect.top, rect.bottom),
                  std::max(rect.left, rect.right), std::max(rect.top, rect.bottom)};
    current_ = current.value_or(GridCell{selection_.left, selection_.top});
    fitSelection();
    if (hadRows || before != selection_ || beforeCurrent != current_)
        notifySelection();
}

void StringGrid::setSelectedRows(std::vector<int> rows) {
    setSelectedRows(std::move(rows), 0, colCount() - 1);
}

void StringGrid::setSelectedRows(std::vector<int> rows, int left, int right,
                                 std::optional<GridCell> current) {
    // The steps build on each other: unique() drops only neighbouring repeats, so it needs the
    // sort, and the binary searches here and in isCellSelected() need ascending rows. With 10
    // rows, {7, 0, 3, 7} becomes {3, 7}.
    std::erase_if(rows, [&](int r) { return r < 1 || r >= rowCount(); });
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows.empty()) {
        selectedRows_.clear();
        notifySelection();
        return;
    }
    // Read before the rows are moved into the member below. The rectangle spans from the first to
    // the last row, including unselected rows between them.
    selection_ = {std::min(left, right), rows.front(), std::max(left, right), rows.back()};
    if (current && std::binary_search(rows.begin(), rows.end(), current->row))
        current_ = *current;
    else
        current_.row = rows.front();
    selectedRows_ = std::move(rows);
    fitSelection();
    notifySelection();
}

std::vector<int> StringGrid::selectedRows() const {
    if (!selectedRows_.empty())
        return selectedRows_;
    std::vector<int> rows;
    for (int r = selection_.top; r <= selection_.bottom && r < rowCount(); ++r) rows.push_back(r);
    return rows;
}

// With rows 3 and 7 selected the rectangle runs from 3 to 7, yet row 5 gives false, because the
// row set decides once it is not empty.
bool StringGrid::isCellSelected(int col, int row) const {
    if (col < selection_.left || col > selection_.right)
        return false;
    if (selectedRows_.empty())
        return row >= selection_.top && row <= selection_.bottom;
    return std::binary_search(selectedRows_.begin(), selectedRows_.end(), row);
}

std::vector<GridRect> StringGrid::selectedBlocks() const {
    const std::vector<int> rows = selectedRows();
    std::vector<GridRect> blocks;
    // Rows {2, 3, 4, 8} give two blocks, 2 to 4 and 8 to 8; each round starts just past the run it
    // closed.
    for (std::size_t i = 0; i < rows.size();) {
        std::size_t j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1) ++j;
        blocks.push_back({selection_.left, rows[i], selection_.right, rows[j]});
        i = j + 1;
    }
    return blocks;
}

void StringGrid::restoreSelection(const SelectionState& state) {
    // An empty row list marks a plain rectangle. Otherwise top and bottom are worked out again
    // from the rows, and only the columns of the saved rectangle are used.
    if (state.rows.empty())
        setSelection(state.rect, state.current);
    else
        setSelectedRows(state.rows, state.rect.left, state.rect.right, state.current);
}

// ---- User edits and undo

bool StringGrid::canEditCell(int col, int row) const {
    // The range checks come first, so the predicate is never asked about a hidden column, the
    // header row or a cell outside the grid.
    if (col < 0 || col >= colCount() || row < 1 || row >= rowCount() || isColumnHidden(col))
        return false;
    return !canEdit_ || canEdit_(col, row);
}

void StringGrid::beginUndoGroup() {
    ++undoGroupDepth_;
}

void StringGrid::endUndoGroup() {
    // Only the outermost end goes on to record; an inner one just lowers the depth, and an end
    // without a begin is ignored.
    if (undoGroupDepth_ == 0 || --undoGroupDepth_ > 0)
        return;
    // The step and the held edits are each emptied as they are taken, so an observer that edits
    // the grid when told starts with a fresh step.
    undo_.record(std::exchange(openStep_, {}));
    for (const GridRect& rect : std::exchange(heldEdits_, {})) notifyEdited(rect);
}

void StringGrid::recordEdit(int col, int row, std::string_view text) {
    const std::string_view before = cellView(col, row);
    if (before == text)
        return;
    // Must come before the write: the old text is a view into the row and is valid only until the
    // row changes.
    openStep_.add(col, row, before, text);
    writeCell(col, row, text);
}

void StringGrid::editCell(int col, int row, std::string_view text) {
    checkCell(col, row);
    if (cellView(col, row) == text)
        return;
    beginUndoGroup();
    recordEdit(col, row, text);
    endUndoGroup();
    notifyCells({col, row, col, row});
    notifyEdited({col, row, col, row});
}

void StringGrid::editClear(const GridRect& rect) {
    clearCells(rect, false);
}

void StringGrid::editClearEditable(const GridRect& rect) {
    clearCells(rect, true);
}

void StringGrid::editClearSelection() {
    // The group opened by each clearCells() call nests in this one, so blocks 2 to 4 and 8 to 8
    // end up in a single undo level.
    beginUndoGroup();
    for (const GridRect& block : selectedBlocks()) clearCells(block, false);
    endUndoGroup();
}

void StringGrid::clearCells(const GridRect& rect, bool editableOnly) {
    // Checking the top left corner is enough for negative indices, since the loops only count up
    // from it; the far sides are cut off at the grid's edge.
    checkCell(rect.left, rect.top);
    GridRect changed;
    beginUndoGroup();
    for (int r = rect.top; r <= rect.bottom && r < rowCount(); ++r)
        for (int c = rect.left; c <= rect.right && c < colCount(); ++c)
            if (!isColumnHidden(c) && (!editableOnly || canEditCell(c, r)) && !cellView(c, r).empty()) {
                recordEdit(c, r, {});
                changed = changed.united({c, r, c, r});
            }
    endUndoGroup();
    notifyCells(changed);
    notifyEdited(changed);
}

std::string StringGrid::copyText(const GridRect& rect) const {
    checkCell(rect.left, rect.top);
    ClipboardBlock block;
    for (int r = rect.top; r <= rect.bottom && r < rowCount(); ++r) {
        // Each row gets its line, and empty cells keep their place in it, so the columns still
        // line up when the text is pasted.
        auto& line = block.emplace_back();
        for (int c = rect.left; c <= rect.right && c < colCount(); ++c)
            if (!isColumnHidden(c))
                line.emplace_back(cellView(c, r));
    }
    return encodeClipboardText(block);
}

GridRect StringGrid::pasteText(int col, int row, std::string_view text) {
    checkCell(col, row);
    const ClipboardBlock block = decodeClipboardText(text);
    std::size_t width = 0;
    for (const auto& line : block) width = std::max(width, line.size());
    // Pasted columns skip hidden ones: three columns pasted at column 2 with column 3 hidden go to
    // 2, 4 and 5.
    std::vector<int> targetCols;
    for (int c = col; c < colCount() && targetCols.size() < width; ++c)
        if (!isColumnHidden(c))
            targetCols.push_back(c);

    GridRect covered;
    GridRect changed;
    beginUndoGroup();
    for (std::size_t i = 0; i < block.size() && row + static_cast<int>(i) < rowCount(); ++i) {
        const int r = row + static_cast<int>(i);
        for (std::size_t j = 0; j < block[i].size() && j < targetCols.size(); ++j) {
            const int c = targetCols[j];
            // Takes in every cell the text reaches, even one that is locked or already holds the
            // same text; the other rectangle grows only with cells really written, and is the one
            // announced.
            covered = covered.united({c, r, c, r});
            if (!canEditCell(c, r) || cellView(c, r) == block[i][j])
                continue;
            recordEdit(c, r, block[i][j]);
            changed = changed.united({c, r, c, r});
        }
    }
    endUndoGroup();
    notifyCells(changed);
    notifyEdited(changed);
    return covered;
}

void StringGrid::applyStep(const UndoStep& step, bool forward) {
    // Announced as runs of rows, so that rows between the changed ones (of a
    // clear over scattered rows) are not taken for changed.
    std::vector<bool> changedRows;
    // Starts inside out, so that the first change sets both sides.
    int left = colCount();
    int right = -1;
    for (std::size_t i = 0; i < step.size(); ++i) {
        const UndoStep::Change change = step[i];
        // Goes around recordEdit(), so undoing or redoing adds nothing to the open step.
        writeCell(change.col, change.row, forward ? change.after : change.before);
        const auto row = static_cast<std::size_t>(change.row);
        if (row >= changedRows.size())
            changedRows.resize(std::max(row + 1, static_cast<std::size_t>(rowCount())));
        changedRows[row] = true;
        left = std::min(left, change.col);
        right = std::max(right, change.col);
    }
    const auto rows = static_cast<int>(changedRows.size());
    for (int top = 0; top < rows; ++top) {
        if (!changedRows[static_cast<std::size_t>(top)])
            continue;
        int bottom = top;
        while (bottom + 1 < rows && changedRows[static_cast<std::size_t>(bottom + 1)]) ++bottom;
        // Every run is announced over the columns of the whole step: changes in rows 2, 3 and 8
        // within columns 1 to 4 give rows 2 to 3 and row 8, both over columns 1 to 4.
        notifyCells({left, top, right, bottom});
        top = bottom;
    }
}

bool StringGrid::undo() {
    const UndoStep* step = undo_.stepBack();
    if (step != nullptr)
        applyStep(*step, false);
    return step != nullptr;
}

bool StringGrid::redo() {
    const UndoStep* step = undo_.stepForward();
    if (step != nullptr)
        applyStep(*step, true);
    return step != nullptr;
}

}  // namespace sv::platform
