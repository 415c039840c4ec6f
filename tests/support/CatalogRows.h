#pragma once
// Catalog grids made for a test: the rows given as the files they list and
// their cells, the header row as a saved catalog has it when asked.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/StringGrid.h"

namespace sv::test {

// Cells by column.
using CatalogCells = std::vector<std::pair<int, std::string>>;

// One data row: the file it lists, split into the folder cell (ending in '/')
// and the name cell, and its other cells. No path leaves both empty.
struct CatalogRow {
    std::string path;
    CatalogCells cells;
};

// One row per file, each with the same further cells.
std::vector<CatalogRow> FileRows(const std::vector<std::string>& paths, const CatalogCells& cells = {});
// One row per (folder, name), the two cells taken as they stand: a folder of
// another system's form (a drive letter, backslashes) is not split again.
std::vector<CatalogRow> FolderRows(const std::vector<std::pair<const char*, const char*>>& rows);

// What the grid holds besides its rows.
struct CatalogLayout {
    // The columns a catalog file stores, the two data columns hidden, as before a save.
    bool fileColumns = false;
    // Every user column titled with its default title.
    bool titled = false;
    // The folder the catalog was scanned from, with its sub-folders; empty: none.
    std::string sourceFolder = {};
};

// `grid` holds `rows` below its header row; cells the rows do not name keep what they held.
void FillCatalog(platform::StringGrid& grid, const std::vector<CatalogRow>& rows,
                 const CatalogLayout& layout = {});
// The same with `count` rows made by `rowOf(row)`, row numbers from 1.
void FillCatalog(platform::StringGrid& grid, int count, const std::function<CatalogRow(int row)>& rowOf,
                 const CatalogLayout& layout = {});

}  // namespace sv::test
