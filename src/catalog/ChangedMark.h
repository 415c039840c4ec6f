#pragma once
// Rows the user edited in the catalog view: marked for writing into their
// files and copied at once into the master grid, so that the master, and with
// it the saved catalog, holds every edit whether the view is filtered or not.
#include <optional>

#include "platform/StringGrid.h"

namespace sv {

// The master row a filtered view row names in ccMasterRow; none when the cell
// holds no number of a master data row.
std::optional<int> MasterRowOf(const platform::StringGrid& sg, int row, const platform::StringGrid& sgtmp);

// Rows `top` to `bottom` of `sg` get the changed mark and go into `sgtmp`: at
// the same row, or, when `filtered`, at the row their ccMasterRow names (a
// row without a valid number is left alone).
void MarkChangedRows(platform::StringGrid& sg, platform::StringGrid& sgtmp, int top, int bottom,
                     bool filtered);

// The same copy into the master without the mark: for changes that are the
// catalog's own rather than edits of the files' tags.
void CopyViewRowsToMaster(const platform::StringGrid& sg, platform::StringGrid& sgtmp, int top, int bottom,
                          bool filtered);

}  // namespace sv
