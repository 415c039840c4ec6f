#pragma once
// The catalog's rows on the two grids: `sg`, the view, and `sgtmp`, the master
// copy of every row. These operations need no widget; the main window runs
// them on its grids.
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "catalog/CellTexts.h"
#include "formats/records/FileTags.h"
#include "platform/KeptSelection.h"
#include "platform/StringGrid.h"

namespace sv {

using platform::StringGrid;

// Only the header row, or one data row without a folder.
bool IsCatalogEmpty(const StringGrid& sg);
// The number shown as "Items in database": 0 for the empty catalog.
int CatalogItemCount(const StringGrid& sg);

// Reads one file into one row of `sg`. With `atRow` the row is `cursor`,
// which then moves on (the caller inserted the rows). Otherwise the row is
// appended: `counter` is the row count the grid will have and is raised
// except for the first file of an empty catalog. The user's own column and
// the changed mark of a refilled row: the first is kept, the second cleared.
// The file is read into `tags` and `info`, which a job keeps for all its files.
void FillCatalogRow(StringGrid& sg, const std::string& path, bool atRow, int& counter, int& cursor,
                    const CellFormat& format, StructTags& tags, StructHeaderInfo& info);

// The row's size and date cells show the file as it is now: the program wrote
// it, and the row's other cells show what it wrote.
void ShowFileSizeAndDate(StringGrid& sg, int row, const std::string& path, const CellFormat& format);
void ShowFileSizeAndDate(StringGrid& sg, int row, uint64_t size, time_t modified, const CellFormat& format);

// The view into the master, without the view's rating pictures and master-row links.
void CopyCatalogToMaster(const StringGrid& sg, StringGrid& sgtmp);
// The whole catalog back into the view; the rating pictures are drawn again
// by the caller.
void RestoreCatalogFromMaster(StringGrid& sg, const StringGrid& sgtmp);

// The view's selection known by the files of its rows (folder and name), to
// be given back once the view is filled anew.
platform::KeptSelection KeepCatalogSelection(const StringGrid& sg);

// An empty catalog still shows one empty data row.
void EnsureEmptyCatalogRow(StringGrid& sg);
// Empties every cell of the catalog columns, keeping the user column headers.
void ClearCatalogGrid(StringGrid& sg);
// `rows`, a new grid, takes the view's shape as ClearCatalogGrid leaves it (its
// columns with their widths, the user column headers, one empty row): an
// import reads into it aside, and the view takes its rows once it is whole.
void PrepareImportRows(const StringGrid& sg, StringGrid& rows);

// Prepares `sg` for whole-grid work: every catalog column shown at its own
// index, the catalog data columns hidden. Returns the selection to restore.
StringGrid::SelectionState UnhideCatalogColumns(StringGrid& sg);
// Hides the columns the column chooser has unchecked and selects `saved` again.
void RehideCatalogColumns(StringGrid& sg, const std::function<bool(int column)>& shown,
                          const StringGrid::SelectionState& saved);

// The full paths (folder and file name) of the given rows, in their order.
std::vector<std::string> CatalogRowFiles(const StringGrid& sg, const std::vector<int>& rows);

// Whether the program can write this file's tags.
bool CanEditTags(const std::string& path);

}  // namespace sv
