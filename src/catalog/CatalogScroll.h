#pragma once
// Where the catalog grid scrolls to show a chosen row in the middle of the view.
#include <optional>

namespace sv {

// The top row that centres `row` in a grid of `rowCount` rows (header
// included) showing `visibleRows` rows, or nothing when the grid is not full
// of rows (`visibleRows` short of the `rowsThatFit` its height holds, less 2).
// Near the start or the end the row stays off the middle.
inline std::optional<int> CenteredTopRow(int row, int rowCount, int visibleRows, int rowsThatFit) {
    if (visibleRows < rowsThatFit - 2)
        return std::nullopt;
    const int half = visibleRows / 2;
    if (row - half < 1)
        return 1;
    if (row - half < rowCount - visibleRows)
        return row - half;
    return rowCount - visibleRows;
}

}  // namespace sv
