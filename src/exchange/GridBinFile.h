#pragma once
// The binary grid exchange file (".bin"): a sequence of component-stream
// records, one for the grid (its size, column widths, row heights) and one
// per cell, row by row, header row and empty cells included. A file is read
// and written in pieces of about a megabyte, so that a large grid never needs
// a second copy of itself in memory. Texts that are no UTF-8 (file names from
// elsewhere) are stored as UTF-8 records with their bytes as they are and read
// back byte for byte.
#include <stdexcept>
#include <string>
#include <string_view>

#include "jobs/ReadProgress.h"
#include "platform/StringGrid.h"

namespace sv {

// Malformed bytes: a record without its signature, a record or value cut
// short, a count or length beyond the bytes left (the grid's declared size
// among them: every cell has a record), a cell outside the grid.
class GridBinError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The whole grid: every column and row, hidden ones included.
void SaveToBinFile(const platform::StringGrid& grid, const std::string& path);
// The file's cells into `grid` from (0, 0): the row count becomes the file's
// (at least 2); cells of columns at or beyond `columnLimit` are dropped and
// the column count is left as it is. Column widths are taken for the columns
// kept. On a GridBinError the cells read before stay. `step` hears of each
// cell read.
void LoadFromBinFile(platform::StringGrid& grid, const std::string& path, int columnLimit,
                     const ReadStep& step = {});

}  // namespace sv
