/*
 * Exercises edits on catalog cells: clearing and replacing text in a selection, then carrying
 * changed rows from the view to the master grid. The grids live in memory, with row 0 as the
 * header and data from row 1. Clearing and replacing act on the selection set on the grid and pass
 * over columns such as the file name. Copying to the master is a separate step, because a filtered
 * view numbers its rows differently.
 */
#include "catalog/CatalogEditing.h"

#include <gtest/gtest.h>

#include "catalog/CatalogColumn.h"
#include "catalog/CatalogGrid.h"
#include "catalog/ChangedMark.h"

using namespace sv;
using platform::StringGrid;

namespace {

// Three rows with every catalog column filled with "c.r".
void Fill(StringGrid& sg) {
    // Row 0 is the header and stays blank, so data fills rows 1 to 3; cell (15, 2) holds "15.2".
    sg.setRowCount(4);
    for (int r = 1; r < 4; ++r)
        for (int c = 0; c < CatalogFileColumnCount; ++c)
            sg.setCell(c, r, std::to_string(c) + "." + std::to_string(r));
}

TEST(CatalogEditing, TagColumnsAndTheUserColumnAreEditableByTheirRealIndex) {
    for (int col = 0; col < CatalogMasterColumnCount; ++col)
        EXPECT_EQ(IsCatalogColumnEditable(col), col <= ccLyrics || col == ccUserField) << col;
    EXPECT_TRUE(IsNumericEditColumn(ccYear));
    EXPECT_FALSE(IsNumericEditColumn(ccTrack));
}

TEST(CatalogEditing, ClearSelectedKeepsPicturesAndFileDataInOneUndoLevel) {
    struct Case {
        const char* name;
        platform::GridRect selection;
        std::vector<int> cleared;
    };
    // The image comment, column 14, survives a wide selection but is cleared when it is selected
    // alone. The image, column 13, survives both.
    const Case cases[] = {
        {"ArtistToFileName", {ccArtist, 1, ccFileName, 2}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15}},
        {"ImageCommentAlone", {ccImageComment, 2, ccImageComment, 2}, {ccImageComment}},
        {"ImageAlone", {ccImage, 1, ccImage, 2}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StringGrid sg(CatalogFileColumnCount, 2);
        Fill(sg);
        sg.setSelection(c.selection);
        ClearSelectedCatalogCells(sg);
        for (int col = 0; col < CatalogFileColumnCount; ++col) {
            const bool cleared = std::find(c.cleared.begin(), c.cleared.end(), col) != c.cleared.end();
            for (int row = c.selection.top; row <= c.selection.bottom; ++row)
                EXPECT_EQ(sg.cell(col, row).empty(), cleared) << col << "," << row;
            EXPECT_FALSE(sg.cell(col, 3).empty());
        }
        EXPECT_EQ(sg.selection(), c.selection);
        if (!c.cleared.empty()) {
            EXPECT_EQ(sg.undoCount(), 1);
            sg.undo();
            EXPECT_EQ(sg.cell(c.cleared.front(), c.selection.top),
                      std::to_string(c.cleared.front()) + "." + std::to_string(c.selection.top));
        }
    }
}

TEST(CatalogEditing, ReplaceChainsThePairsOverTheTextColumnsOfTheSelection) {
    StringGrid sg(CatalogFileColumnCount, 2);
    sg.setRowCount(3);
    for (int col : {ccArtist, ccImage, ccUserField, ccFileName}) sg.setCell(col, 1, "Abc_and_abc");
    sg.setCell(ccTitle, 2, "nothing here");
    sg.setSelection({ccArtist, 1, ccFileName, 2});
    // Pairs run in order, each on the result of the one before: "Abc_and_abc" becomes "Abc and
    // abc", then "Abc and X". With the flag true case counts, so "Abc" stays and "X and" is not
    // found.
    const ReplaceList list{{{"_", " "}, {"abc", "X"}, {"X and", "Y"}}, true};
    EXPECT_EQ(ReplaceInSelectedCells(sg, list), std::vector<int>{1});
    EXPECT_EQ(sg.cell(ccArtist, 1), "Abc and X");
    EXPECT_EQ(sg.cell(ccUserField, 1), "Abc and X");
    EXPECT_EQ(sg.cell(ccImage, 1), "Abc_and_abc");
    EXPECT_EQ(sg.cell(ccFileName, 1), "Abc_and_abc");
    EXPECT_EQ(sg.undoCount(), 0);

    // Ignoring case, the "Abc and X" left by the first call becomes "X and X", then "Y X".
    ReplaceInSelectedCells(sg, {{{"abc", "X"}, {"X and", "Y"}}, false});
    EXPECT_EQ(sg.cell(ccArtist, 1), "Y X");
}

TEST(CatalogEditing, RowsReachTheMasterWithOrWithoutTheMark) {
    StringGrid sg(CatalogMasterColumnCount, 2);
    StringGrid sgtmp(CatalogMasterColumnCount, 2);
    sgtmp.setRowCount(6);
    sg.setRowCount(3);
    sg.setCell(ccArtist, 1, "first");
    sg.setCell(ccMasterRow, 1, "4");
    sg.setCell(ccArtist, 2, "no link");
    // With links in use, row 1 goes to master row 4, and row 2 is skipped because its link is
    // empty.
    CopyViewRowsToMaster(sg, sgtmp, 1, 2, true);
    EXPECT_EQ(sgtmp.cell(ccArtist, 4), "first");
    EXPECT_EQ(sgtmp.cell(ccChanged, 4), "");
    EXPECT_EQ(sg.cell(ccChanged, 1), "");
    EXPECT_EQ(sgtmp.cell(ccArtist, 2), "");

    // With links off, view row 1 is master row 1, and the "4" in its link cell is ignored.
    MarkChangedRows(sg, sgtmp, 1, 1, false);
    EXPECT_EQ(sgtmp.cell(ccArtist, 1), "first");
    EXPECT_EQ(sgtmp.cell(ccChanged, 1), ChangedMark);
}

TEST(CatalogEditing, DraggedFilesAreTheFullPathsOfTheSelectedRows) {
    StringGrid sg(CatalogFileColumnCount, 2);
    Fill(sg);
    // The rows are picked as 3, 1 but the paths come out in grid order. Folder and name are joined
    // with nothing between them, so the folder text must end in its own separator.
    sg.setSelectedRows({3, 1});
    EXPECT_EQ(CatalogRowFiles(sg, sg.selectedRows()), (std::vector<std::string>{"21.120.1", "21.320.3"}));
}

}  // namespace
