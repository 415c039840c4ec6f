/*
 * Loads a catalog in two stages: ReadCatalogFile fills the view, and the master if given, then
 * FinishCatalogLoad compares the rows read with the count in the file's header and brings the grid
 * into shape. The master is copied again only when that second stage may have left it unlike the
 * view.
 */
#include "catalog/CatalogLoad.h"

#include <algorithm>

#include "catalog/CatalogColumn.h"
#include "catalog/CatalogColumnRows.h"
#include "catalog/CatalogGrid.h"

namespace sv {

namespace {

// A cut inside the header row leaves column titles empty.
void FillEmptyHeaders(StringGrid& sg) {
    for (int col = 0; col < CatalogUserColumnCount; ++col)
        if (sg.cellView(col, 0).empty())
            sg.setCell(col, 0, CatalogColumnOf(col).defaultHeader);
}

CatalogLoad FinishCatalogLoad(StringGrid& sg, const CatalogRead& read, StringGrid* master) {
    CatalogLoad load{.fileColumns = read.fileColumns, .missing = FindMissingCatalogRows(read.text)};
    // Row `first` is dropped too: with 6, rows 0 to 5 stay. A cut at row 1 leaves the header
    // alone, so this must come before the empty row is added.
    if (load.missing)
        sg.setRowCount(std::min(sg.rowCount(), load.missing->first));
    // A file of the header row alone is the empty catalog, which shows one empty row.
    EnsureEmptyCatalogRow(sg);
    load.layoutUpgraded = UpgradeCatalogColumns(sg, read.fileColumns);
    // Done after the upgrade, when the columns stand at their present places.
    if (load.missing && read.text.lastRowRead <= 0)
        FillEmptyHeaders(sg);
    HideCatalogDataColumns(sg);
    // The master took the rows as read; a cut, an older layout or an empty
    // catalog changed them since.
    if (master && (load.missing || load.layoutUpgraded || master->rowCount() != sg.rowCount()))
        CopyCatalogToMaster(sg, *master);
    return load;
}

}  // namespace

std::optional<MissingCatalogRows> FindMissingCatalogRows(const GridTextRead& read) {
    if (!read.header)
        return std::nullopt;
    const int rows = read.header->rows;
    const int lastRead = read.lastRowRead;
    // Reaching the last row is not enough: without a final line end that row may itself be cut.
    if (read.endsWithLineEnd && (lastRead >= rows - 1 || (rows == 2 && lastRead <= 0)))
        return std::nullopt;
    // With 10 rows announced and row 6 the last one read, rows 6 to 9 are reported; with nothing
    // read past the header, the range starts at 1.
    const int first = std::max(1, lastRead);
    return MissingCatalogRows{first, std::max(first, rows - 1)};
}

CatalogLoad LoadCatalogFile(StringGrid& sg, const std::string& path, StringGrid* master) {
    platform::GridUpdate update(sg);
    return FinishCatalogLoad(sg, ReadCatalogFile(sg, path, master), master);
}

std::string DamagedCatalogMessage(const std::string& path, const MissingCatalogRows& missing) {
    const std::string first = std::to_string(missing.first);
    std::string rows = missing.first == missing.last
                           ? "Row " + first + " is missing"
                           : "Rows " + first + " to " + std::to_string(missing.last) + " are missing";
    rows += missing.first == 1 ? "; no row was whole."
                               : "; rows 1 to " + std::to_string(missing.first - 1) + " were loaded.";
    return "The catalog file is damaged: it ends before its last rows.\n\n" + path + "\n\n" + rows +
           " The catalog is now unnamed: save it under a new name, so that the damaged file stays as it is.";
}

}  // namespace sv
