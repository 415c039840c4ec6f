#include "catalog/CatalogFile.h"

#include <algorithm>
#include <optional>

#include "catalog/CatalogColumnRows.h"
#include "catalog/CatalogGrid.h"

namespace sv {

namespace {

// `read` fills the grid from the file's text with the options given.
template <class Read>
CatalogRead ReadCatalog(StringGrid& sg, const std::string& path, StringGrid* master, Read&& read) {
    platform::GridUpdate update(sg);
    sg.unhideAllColumns();
    // The rows of the catalog shown so far go first: a large one is not kept
    // beside the one coming in.
    sg.setRowCount(1);
    ClearCatalogGrid(sg);
    sg.clearCells({ccMasterRow, 0, ccMasterRow, 0});
    // Anything without a column count is no catalog; reading it would leave
    // an empty grid that a later save writes over the user's file.
    GridTextReadOptions options{.requireCounts = true};
    std::optional<platform::GridUpdate> masterUpdate;
    if (master) {
        masterUpdate.emplace(*master);
        master->setRowCount(1);
        options.rowRead = [&sg, master](int row) {
            if (master->rowCount() < sg.rowCount())
                master->setRowCount(sg.rowCount());
            master->copyRowColumnsFrom(sg, row, ccArtist, ccChanged, platform::GridCopy::TextsAndObjects);
        };
        // The column titles kept from the last catalog, which the file may not name.
        options.rowRead(0);
    }
    try {
        const GridTextRead text = read(options);
        return {text.header->columns, text};
    } catch (const GridTextError& error) {
        throw GridTextError(path + ": " + error.what());
    }
}

}  // namespace

CatalogRead ReadCatalogFile(StringGrid& sg, const std::string& path, StringGrid* master) {
    return ReadCatalog(sg, path, master, [&](const GridTextReadOptions& options) {
        return LoadGridTextFile(sg, path, options);
    });
}

bool UpgradeCatalogColumns(StringGrid& sg, int fileColumns) {
    if (fileColumns == CatalogFileColumnCount)
        return false;
    platform::GridUpdate update(sg);
    const int readColumns = sg.colCount();
    // A file of no known layout is taken as the oldest: its missing columns
    // are added and what lies past the present ones is dropped.
    const int layout = IsCatalogFileLayout(fileColumns) ? fileColumns : OldestCatalogFileColumns;
    int inserted = 0;
    for (const CatalogColumnRow& row : CatalogColumns) {
        if (row.sinceFileColumns <= layout)
            continue;
        // A file too short to reach the column's place still gets it there.
        sg.setColCount(std::max(sg.colCount(), static_cast<int>(row.column)));
        sg.insertColumns(row.column, 1);
        sg.setCell(row.column, 0, row.headerKey ? Text(*row.headerKey) : std::string());
        ++inserted;
    }
    if (fileColumns != layout) {
        sg.setColCount(CatalogFileColumnCount);
        sg.clearCells({CatalogFileColumnCount, 0, readColumns + inserted, sg.rowCount() - 1});
    }
    return true;
}

void HideCatalogDataColumns(StringGrid& sg) {
    if (sg.colCount() < CatalogFileColumnCount)
        sg.setColCount(CatalogFileColumnCount);
    for (int col = CatalogUserColumnCount; col < CatalogFileColumnCount; ++col) sg.hideColumn(col);
}

void ResetToEmptyCatalog(StringGrid& sg) {
    platform::GridUpdate update(sg);
    sg.setRowCount(1);
    ClearCatalogGrid(sg);
    sg.clearCells({ccMasterRow, 0, ccMasterRow, 0});
    EnsureEmptyCatalogRow(sg);
    HideCatalogDataColumns(sg);
}

void WriteCatalogView(const StringGrid& sg, const std::string& path) {
    SaveGridTextFile(sg, path, {.saveHiddenCells = true});
}

void WriteCatalogMaster(const StringGrid& sg, StringGrid& sgtmp, const std::string& path) {
    platform::GridUpdate update(sgtmp);
    sgtmp.hideColumn(ccMasterRow);
    for (int col = 0; col < CatalogFileColumnCount && col < sg.colCount(); ++col)
        sgtmp.setColumnWidth(col, sg.columnWidth(col));
    try {
        SaveGridTextFile(sgtmp, path);
    } catch (...) {
        sgtmp.unhideAllColumns();
        throw;
    }
    sgtmp.unhideAllColumns();
}

}  // namespace sv
