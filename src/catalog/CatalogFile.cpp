#include "catalog/CatalogFile.h"

#include <algorithm>

#include "catalog/CatalogColumn.h"
#include "catalog/CatalogGrid.h"
#include "platform/SafeFile.h"

namespace sv {

int CatalogFileColumnsOf(std::string_view bytes) {
    // Editors that save UTF-8 may put a byte order mark before the count.
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    return ReadGridNumber(bytes.substr(0, bytes.find_first_of(std::string_view("\r\n\0", 3))));
}

std::string ReadCatalogFileBytes(const std::string& path) {
    try {
        return platform::readWholeFile(path);
    } catch (const platform::FileError& error) {
        throw GridTextError(error.what());
    }
}

int ReadCatalogFile(StringGrid& sg, const std::string& path) {
    return ReadCatalogBytes(sg, ReadCatalogFileBytes(path), path).fileColumns;
}

CatalogRead ReadCatalogBytes(StringGrid& sg, std::string_view bytes, const std::string& path) {
    // Anything without a column count is no catalog; reading it would leave
    // an empty grid that a later save writes over the user's file.
    const int columns = CatalogFileColumnsOf(bytes);
    if (columns < 1)
        throw GridTextError(path + ": not a catalog file");

    platform::GridUpdate update(sg);
    sg.unhideAllColumns();
    ClearCatalogGrid(sg);
    sg.clearCells({ccMasterRow, 0, ccMasterRow, sg.rowCount() - 1});
    try {
        return {columns, ReadGridText(sg, bytes)};
    } catch (const GridTextError& error) {
        throw GridTextError(path + ": " + error.what());
    }
}

bool UpgradeCatalogColumns(StringGrid& sg, int fileColumns, std::string_view ratingHeader) {
    if (fileColumns == CatalogFileColumnCount)
        return false;
    platform::GridUpdate update(sg);
    const int readColumns = sg.colCount();
    // A file too short to reach the rating's place still gets it there.
    sg.setColCount(std::max(readColumns, static_cast<int>(ccRating)));
    sg.insertColumns(ccRating, 1);
    if (fileColumns != OldCatalogColumnCount) {
        sg.setColCount(CatalogFileColumnCount);
        sg.clearCells({CatalogFileColumnCount, 0, readColumns + 1, sg.rowCount() - 1});
    }
    sg.setCell(ccRating, 0, ratingHeader);
    return true;
}

void HideCatalogDataColumns(StringGrid& sg) {
    if (sg.colCount() < CatalogFileColumnCount)
        sg.setColCount(CatalogFileColumnCount);
    sg.hideColumn(ccFileDate);
    sg.hideColumn(ccChanged);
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
