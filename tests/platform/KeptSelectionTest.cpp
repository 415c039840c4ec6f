/*
 * Checks that the rows picked in a grid are found again, by the texts of chosen key columns, after
 * the grid has been filled anew. The tests share one order of steps: fill a StringGrid, select,
 * build a KeptSelection while the old rows still stand, replace the rows, then call restoreTo on
 * the same grid. A table of refills covers rows that move, vanish, appear or repeat. Two further
 * tests cover the case where nothing picked is left and the case where two keys differ in where
 * their texts are split.
 */
#include "platform/KeptSelection.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

using namespace sv::platform;

namespace {

using Names = std::vector<std::string>;

// Column 0 the folder, column 1 the file name, column 2 a text of the row.
void ShowFiles(StringGrid& grid, const Names& names) {
    GridUpdate update(grid);
    // Dropping to the single row 0 first discards the old file rows, so a refill doesn't just
    // write over them. Files then start at row 1: five names make six rows.
    grid.setRowCount(1);
    grid.setRowCount(static_cast<int>(names.size()) + 1);
    int row = 1;
    for (const std::string& name : names) {
        grid.setCell(0, row, "/music/");
        grid.setCell(1, row, name);
        grid.setCell(2, row++, "tag of " + name);
    }
}

Names PickedFiles(const StringGrid& grid) {
    Names files;
    // Names come in the order selectedRows gives the rows, so pickedAfter follows the refilled
    // grid: picking a and b and then showing d, b, c, a gives b, a.
    for (const int row : grid.selectedRows()) files.push_back(grid.cell(1, row));
    return files;
}

// The grid shows `before`, the rows of `picked` are picked (rows counted from
// 1), the grid is filled with `after`.
struct Refill {
    const char* what;
    Names before;
    std::vector<int> picked;
    Names after;
    Names pickedAfter;
    // Whether the restored rows must be held as a row selection instead of a rectangle. When a and
    // c land on rows 3 and 4 they touch, so this is false; a and b on rows 1 and 3 make it true.
    bool apart;
};

}  // namespace

TEST(KeptSelection, PickedFilesStayPickedWhereTheNewRowsShowThem) {
    const Refill refills[] = {
        {"a group of the files", {"a", "b", "c", "d", "e"}, {2, 4}, {"b", "c", "d"}, {"b", "d"}, true},
        {"every file again", {"b", "d"}, {1, 2}, {"a", "b", "c", "d", "e"}, {"b", "d"}, true},
        {"a new order", {"a", "b", "c", "d"}, {1, 2}, {"d", "b", "c", "a"}, {"b", "a"}, true},
        {"rows that come together", {"a", "b", "c", "d"}, {1, 3}, {"b", "d", "a", "c"}, {"a", "c"}, false},
        {"a rectangle, one file gone", {"a", "b", "c", "d"}, {2, 3, 4}, {"a", "c", "d"}, {"c", "d"}, false},
        {"all, rows added", {"a", "b"}, {1, 2}, {"a", "x", "b"}, {"a", "b"}, true},
        {"a file listed twice", {"a", "b"}, {2}, {"b", "a", "b"}, {"b", "b"}, true},
    };
    for (const Refill& refill : refills) {
        StringGrid grid(3, 1);
        ShowFiles(grid, refill.before);
        const int first = refill.picked.front();
        // Rows without a gap are picked as a rectangle, others as a list of rows: {2, 3, 4} gives
        // 4 - 2 + 1 = 3, its size, while {2, 4} gives 3 against a size of 2. This relies on picked
        // being non-empty, ascending and free of duplicates.
        if (refill.picked.back() - first + 1 == static_cast<int>(refill.picked.size()))
            grid.setSelection({1, first, 2, refill.picked.back()}, GridCell{2, first});
        else
            grid.setSelectedRows(refill.picked, 1, 2, GridCell{2, first});
        // The current cell sits in the first picked row. Its file name is read now because the
        // refill replaces that row.
        const std::string current = grid.cell(1, first);

        const KeptSelection kept(grid, {0, 1});
        ShowFiles(grid, refill.after);
        kept.restoreTo(grid);

        EXPECT_EQ(PickedFiles(grid), refill.pickedAfter) << refill.what;
        EXPECT_EQ(grid.hasRowSelection(), refill.apart) << refill.what;
        EXPECT_EQ(grid.selection().left, 1) << refill.what << ": the columns picked stay";
        EXPECT_EQ(grid.selection().right, 2) << refill.what;
        // The current file can be followed only if it is still listed. In the rectangle case b was
        // current and is gone, so this check is skipped there.
        if (std::find(refill.after.begin(), refill.after.end(), current) != refill.after.end()) {
            EXPECT_EQ(grid.cell(1, grid.currentCell().row), current) << refill.what << ": the current file";
        }
    }
}

TEST(KeptSelection, WhereNoPickedFileIsShownOnlyTheCurrentCellIsSelected) {
    StringGrid grid(3, 1);
    ShowFiles(grid, {"a", "b", "c", "d", "e"});
    grid.setSelectedRows({1, 2}, 0, 2, GridCell{1, 2});
    const KeptSelection kept(grid, {0, 1});
    ShowFiles(grid, {"c", "d", "e"});
    kept.restoreTo(grid);
    const GridCell current = grid.currentCell();
    EXPECT_FALSE(grid.hasRowSelection());
    // The rectangle is compared with wherever the current cell ended up, so the row is left open;
    // the column must still be 1, as it was before the refill.
    EXPECT_EQ(grid.selection(), (GridRect{current.col, current.row, current.col, current.row}));
    EXPECT_EQ(current.col, 1);
}

// Folder "/a/b" with file "c" is not folder "/a/" with file "bc".
TEST(KeptSelection, TheTextsOfTheKeyColumnsStayApart) {
    StringGrid grid(2, 3);
    grid.setCell(0, 1, "/a/b");
    grid.setCell(1, 1, "c");
    grid.setCell(0, 2, "/x/");
    grid.setCell(1, 2, "y");
    grid.setSelection({0, 1, 1, 1});
    const KeptSelection kept(grid, {0, 1});
    // Row 1 takes the texts that row 2 had, which were not picked. Row 2 gets a pair that joins to
    // "/a/bc", just as the picked "/a/b" and "c" do, so keys joined without a boundary would
    // wrongly select row 2.
    grid.setCell(0, 1, "/x/");
    grid.setCell(1, 1, "y");
    grid.setCell(0, 2, "/a/");
    grid.setCell(1, 2, "bc");
    kept.restoreTo(grid);
    EXPECT_EQ(grid.selection(), (GridRect{0, 1, 0, 1})) << "only the current cell, no file of the two";
}
