/*
 * Turns selected rows into text keys and finds them again in a refilled grid. The constructor
 * reads the old contents, so it must run before the refill, and restoreTo after it. Both build
 * keys through appendKey, with the same columns in the same order, so equal texts give equal keys.
 */
#include "platform/KeptSelection.h"

#include <utility>

namespace sv::platform {

// Each text goes with its length, so that two columns' texts never run into
// one key that other texts would make too.
void KeptSelection::appendKey(const StringGrid& grid, int row, std::string& key) const {
    for (const int col : keyColumns_) {
        const std::string_view text = grid.cellView(col, row);
        // Texts "ab" and "c" give "2:ab1:c", while "a" and "bc" give "1:a2:bc".
        key += std::to_string(text.size());
        key += ':';
        key += text;
    }
}

KeptSelection::KeptSelection(const StringGrid& grid, std::vector<int> keyColumns)
    : keyColumns_(std::move(keyColumns)) {
    const GridRect rect = grid.selection();
    left_ = rect.left;
    right_ = rect.right;
    const GridCell current = grid.currentCell();
    currentCol_ = current.col;
    if (current.row < grid.rowCount())
        appendKey(grid, current.row, currentKey_);
    const std::vector<int> rows = grid.selectedRows();
    // Growing keys_ may move its buffer, so only end offsets are noted here; the views are cut
    // once it is complete.
    std::vector<std::size_t> ends;
    ends.reserve(rows.size());
    for (const int row : rows) {
        appendKey(grid, row, keys_);
        ends.push_back(keys_.size());
    }
    picked_.reserve(rows.size());
    std::size_t begin = 0;
    for (const std::size_t end : ends) {
        picked_.insert(std::string_view(keys_).substr(begin, end - begin));
        begin = end;
    }
}

void KeptSelection::restoreTo(StringGrid& grid) const {
    std::vector<int> rows;
    int currentRow = 0;
    std::string key;
    // Row 0 is never matched, which lets currentRow 0 mean "not found".
    for (int row = 1; row < grid.rowCount(); ++row) {
        key.clear();
        appendKey(grid, row, key);
        if (!picked_.contains(key))
            continue;
        rows.push_back(row);
        if (currentRow == 0 && key == currentKey_)
            currentRow = row;
    }
    if (rows.empty()) {
        const GridCell current = grid.currentCell();
        grid.setSelection({current.col, current.row, current.col, current.row}, current);
        return;
    }
    const GridCell current{currentCol_, currentRow > 0 ? currentRow : rows.front()};
    // Rows ascend without repeats: 3, 4, 5 span three and count three, one block; 3, 5 span three
    // but count two.
    if (rows.back() - rows.front() + 1 == static_cast<int>(rows.size()))
        grid.setSelection({left_, rows.front(), right_, rows.back()}, current);
    else
        grid.setSelectedRows(std::move(rows), left_, right_, current);
}

}  // namespace sv::platform
