#pragma once
// Writing the catalog, or its selected rows, in an export form; and the grid
// of the selected rows.
#include <string>
#include <vector>

#include "exchange/ExportForms.h"
#include "platform/StringGrid.h"

namespace sv {

// Writes `grid` (row 0 its header) to `path` in `format`. Throws on failure;
// an existing file the user may not write is refused, and so is a table
// holding a text the form cannot carry (named by its rows), before anything
// is written.
void ExportGridToFile(ExchangeFormat format, const std::string& path, const platform::StringGrid& grid);

// A grid laid out like the catalog, holding the view's header row and the
// given view rows in their order: columns 0 to 22 copied; the columns hidden
// in the view and the three catalog-data columns hidden; the view's widths.
void BuildSelectedRowsGrid(const platform::StringGrid& view, const std::vector<int>& rows,
                           platform::StringGrid& scratch);

}  // namespace sv
