#pragma once
// A grid's column as a test reads it.
#include <string>
#include <vector>

#include "platform/StringGrid.h"

namespace sv::test {

// The texts of column `col`, the data rows top first.
inline std::vector<std::string> ColumnCells(const platform::StringGrid& grid, int col) {
    std::vector<std::string> cells;
    for (int row = 1; row < grid.rowCount(); ++row) cells.push_back(grid.cell(col, row));
    return cells;
}

}  // namespace sv::test
