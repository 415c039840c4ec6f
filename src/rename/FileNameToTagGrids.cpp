/*
 * Lays out the two tag grids, empties them and maps selected columns from one to the other.
 * Emptying leaves the header and a blank row 1, and a blank folder and name there are what mark
 * the list as empty. The column mapping rests on sg1 having a folder column that sg2 lacks, so a
 * shared field sits one column further right in sg1.
 */
#include "rename/FileNameToTagGrids.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>

#include "rename/FileNameToTagRows.h"

namespace sv {

namespace {

// Stops before the catalog-row column, which is hidden and gets neither a width nor a caption.
constexpr std::array<int, ftCatalogRow> V1Widths = {130, 175, 150, 120, 100, 35, 40, 100, 87};
constexpr std::array<int, FNameTagV2ColumnCount> V2Widths = {175, 110, 150, 90, 35, 40, 75,
                                                             87,  79,  85,  73, 95, 95};

// The header row: the leading cells, then the captions of the tag fields.
void SetHeaders(platform::StringGrid& grid, std::initializer_list<const char*> leading, int fieldCount,
                std::span<const int> widths) {
    // The column runs on through both caption loops, so the tag fields start at column 2 in sg1
    // and at column 1 in sg2.
    int col = 0;
    for (const char* caption : leading) grid.setCell(col++, 0, caption);
    for (int field = 0; field < fieldCount; ++field) grid.setCell(col++, 0, kTagFields[field].caption);
    for (size_t c = 0; c < widths.size(); ++c) grid.setColumnWidth(static_cast<int>(c), widths[c]);
}

template <typename Shift>
platform::StringGrid::SelectionState ShiftColumns(platform::StringGrid::SelectionState selection,
                                                  Shift shift) {
    selection.rect.left = shift(selection.rect.left);
    selection.rect.right = shift(selection.rect.right);
    selection.current.col = shift(selection.current.col);
    return selection;
}

}  // namespace

void SetupFNameTagGrids(platform::StringGrid& sg1, platform::StringGrid& sg2) {
    sg1.setColCount(FNameTagV1ColumnCount);
    sg2.setColCount(FNameTagV2ColumnCount);
    SetHeaders(sg1, {"File Path", "File Name"}, FNameTagV1FieldCount, V1Widths);
    sg1.hideColumn(ftCatalogRow);
    SetHeaders(sg2, {"File Name"}, FNameTagV2FieldCount, V2Widths);
    EmptyFNameTagGrids(sg1, sg2);
}

void EmptyFNameTagGrids(platform::StringGrid& sg1, platform::StringGrid& sg2) {
    for (platform::StringGrid* grid : {&sg1, &sg2}) {
        platform::GridUpdate update(*grid);
        grid->setRowCount(2);
        grid->clearCells({0, 1, grid->colCount() - 1, 1});
        grid->setSelection({0, 1, 0, 1});
    }
}

bool FNameTagGridsEmpty(const platform::StringGrid& sg1) {
    return sg1.rowCount() <= 2 && sg1.cellView(ftPath, 1).empty() && sg1.cellView(ftName, 1).empty();
}

int FirstNewFNameTagRow(const platform::StringGrid& sg1) {
    // The blank row is used before the grid grows; with files in rows 1 to 3 the row count is 4,
    // the next row.
    return sg1.cellView(ftPath, 1).empty() && sg1.cellView(ftName, 1).empty() ? 1 : sg1.rowCount();
}

platform::StringGrid::SelectionState ID3v1SelectionOf(platform::StringGrid::SelectionState id3v2Selection) {
    // Artist moves from column 1 to 2, while column 12 is held at 8, so mapping that one back
    // gives 7.
    return ShiftColumns(std::move(id3v2Selection), [](int col) { return std::min(col + 1, int{ftV1Last}); });
}

platform::StringGrid::SelectionState ID3v2SelectionOf(platform::StringGrid::SelectionState id3v1Selection) {
    return ShiftColumns(std::move(id3v1Selection), [](int col) { return std::max(col - 1, 0); });
}

}  // namespace sv
