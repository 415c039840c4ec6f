#pragma once
// Excel workbooks (".xls"): BIFF8 records in an OLE2 compound file, the form
// every spreadsheet program opens. One worksheet holds the grid's cells as
// shared strings, every column at its own position (hidden ones included) and
// the header row first, so the table import reads it back cell for cell.
#include <stdexcept>
#include <string>
#include <string_view>

#include "jobs/ReadProgress.h"
#include "platform/StringGrid.h"

namespace sv {

// The form's own limits (65,536 rows, 256 columns, 32,767 characters in a
// cell) are errors naming what exceeds them, raised before anything is
// written, never silent cuts. Texts are UTF-16: a byte that is no UTF-8 is
// written as its Windows-1252 character (the export refuses such names first).
class XlsLimitError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The most text the cells of an imported book may hold in the grid.
inline constexpr std::size_t MaxXlsTextBytes = std::size_t{256} << 20;

std::string BuildXlsWorkbook(const platform::StringGrid& grid, std::string_view sheetName);
// The OLE2 compound file around a workbook stream (BIFF records), as a book is stored.
std::string XlsCompoundFile(std::string workbookStream);

// The first worksheet of a workbook (ours or a spreadsheet program's) into
// `grid` from (0, 0): the row count becomes the sheet's (at least 2), cells of
// columns at or beyond `columnLimit` are dropped. Numbers and dates come as
// the spreadsheet shows them plainly. Throws std::runtime_error with the
// reader's reason when the file is no workbook it can read, and XlsLimitError,
// with the grid untouched, when its cells hold more than `textBudget` bytes of
// text. `step` hears of each record or row read.
void LoadXlsIntoGrid(platform::StringGrid& grid, const std::string& path, int columnLimit,
                     std::size_t textBudget = MaxXlsTextBytes, const ReadStep& step = {});

}  // namespace sv
