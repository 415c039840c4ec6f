#pragma once
// Writing the catalog, or its selected rows, in an export form; and the grid
// of the selected rows.
#include <string>
#include <vector>

#include "exchange/ExportKinds.h"
#include "platform/StringGrid.h"

namespace sv {

// Writes `grid` (row 0 its header) to `path` in `format` and returns how many
// rows show a text with U+FFFD for bytes that are not UTF-8 (forms read by
// people; a file name made elsewhere). Throws on failure; an existing file the
// user may not write is refused, and so is a book holding such a text (named
// by its rows), before anything is written.
int ExportGridToFile(ExchangeFormat format, const std::string& path, const platform::StringGrid& grid);

// What the user is told after an export that showed `rows` rows with U+FFFD.
std::string ReplacedNamesNote(ExchangeFormat format, int rows);

// A grid laid out like the catalog, holding the view's header row and the
// given view rows in their order: columns 0 to 22 copied; the columns hidden
// in the view and the three catalog-data columns hidden; the view's widths.
void BuildSelectedRowsGrid(const platform::StringGrid& view, const std::vector<int>& rows,
                           platform::StringGrid& scratch);

}  // namespace sv
