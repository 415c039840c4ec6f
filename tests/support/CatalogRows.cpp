/*
 * Turns short lists of rows into filled catalog grids. FileRows and FolderRows build the lists,
 * and both FillCatalog forms end in the one that writes: it sets up columns and row count, then
 * the header cells, then the data from row 1 down.
 */
#include "CatalogRows.h"

#include "catalog/CatalogColumn.h"
#include "catalog/CatalogColumnRows.h"
#include "catalog/CatalogGrid.h"
#include "platform/Paths.h"

namespace sv::test {

std::vector<CatalogRow> FileRows(const std::vector<std::string>& paths, const CatalogCells& cells) {
    std::vector<CatalogRow> rows;
    for (const std::string& path : paths) rows.push_back({path, cells});
    return rows;
}

std::vector<CatalogRow> FolderRows(const std::vector<std::pair<const char*, const char*>>& rows) {
    std::vector<CatalogRow> catalog;
    // The path stays empty so that FillCatalog skips its splitting and writes both cells as given.
    for (const auto& [folder, name] : rows)
        catalog.push_back({"", {{ccFilePath, folder}, {ccFileName, name}}});
    return catalog;
}

void FillCatalog(platform::StringGrid& grid, const std::vector<CatalogRow>& rows,
                 const CatalogLayout& layout) {
    if (layout.fileColumns)
        UnhideCatalogColumns(grid);
    // One row more than the data, for the header: three files make four rows, and an empty list
    // leaves the header alone.
    grid.setRowCount(static_cast<int>(rows.size()) + 1);
    if (layout.titled)
        for (int col = 0; col < CatalogUserColumnCount; ++col)
            grid.setCell(col, 0, CatalogColumnOf(col).defaultHeader);
    if (!layout.sourceFolder.empty()) {
        grid.setCell(CatalogSourceFolderColumn, 0, layout.sourceFolder);
        grid.setCell(ScanSubfoldersColumn, 0, ChangedMark);
    }
    int row = 1;
    for (const CatalogRow& cells : rows) {
        if (!cells.path.empty()) {
            grid.setCell(ccFilePath, row, platform::extractFilePath(cells.path));
            grid.setCell(ccFileName, row, platform::extractFileName(cells.path));
        }
        // Written after the split path, so a cell given for ccFilePath or ccFileName replaces the
        // part taken from it.
        for (const auto& [col, text] : cells.cells) grid.setCell(col, row, text);
        ++row;
    }
}

void FillCatalog(platform::StringGrid& grid, int count, const std::function<CatalogRow(int row)>& rowOf,
                 const CatalogLayout& layout) {
    // Every row is made before the grid is touched, so a rowOf that reads the grid sees its
    // earlier contents.
    std::vector<CatalogRow> rows;
    for (int row = 1; row <= count; ++row) rows.push_back(rowOf(row));
    FillCatalog(grid, rows, layout);
}

}  // namespace sv::test
