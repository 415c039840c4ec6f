#pragma once
// Removing the selected rows of a grid pair one row at a time, so that a
// cancelled removal leaves both grids consistent with each other.
#include <vector>

#include "platform/StringGrid.h"

namespace sv {

// Removes view row `row` of a filtered catalog together with the master row
// its ccMasterRow cell names, and moves every later link down by one. A row
// without a master number stays; returns whether the row went.
bool RemoveFilteredCatalogRow(platform::StringGrid& sg, platform::StringGrid& sgtmp, int row);

// Removes the catalog view rows `rows` (any order) together with their master
// rows in one pass: through ccMasterRow while the view is filtered, moving the
// links that remain; otherwise the master mirrors the view row for row. An
// emptied view keeps one empty row.
void RemoveCatalogViewRows(platform::StringGrid& sg, platform::StringGrid& sgtmp, bool filtered,
                           std::vector<int> rows);

// Removes the same row from two grids that list the same files.
void RemovePairedRow(platform::StringGrid& first, platform::StringGrid& second, int row);

}  // namespace sv
