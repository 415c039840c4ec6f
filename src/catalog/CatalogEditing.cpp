/*
 * Sets the column rules for typing in the catalog grid and runs two bulk edits over the blocks of
 * its selection. Clearing goes through the grid's edit calls inside one undo group, while
 * replacing writes cells directly and returns the changed rows. Each edit has its own column
 * limits, so reordering the column enum affects both.
 */
#include "catalog/CatalogEditing.h"

#include <algorithm>

#include "catalog/CatalogColumn.h"

namespace sv {

namespace {

bool IsClearedColumn(int column) {
    return column < ccImage || column == ccUserField;
}

}  // namespace

bool IsCatalogColumnEditable(int column) {
    return (column >= ccArtist && column <= ccLyrics) || column == ccUserField;
}

bool IsNumericEditColumn(int column) {
    return column == ccYear;
}

void ClearSelectedCatalogCells(platform::StringGrid& sg) {
    const platform::GridRect selection = sg.selection();
    // Image comments survive a mixed selection: columns 12 to 15 clear only 12 and 15, but 14
    // alone is cleared.
    const bool imageCommentAlone = selection.left == ccImageComment && selection.right == ccImageComment;
    sg.beginUndoGroup();
    for (const platform::GridRect& run : sg.selectedBlocks())
        for (int col = run.left; col <= run.right; ++col)
            if (imageCommentAlone || IsClearedColumn(col))
                sg.editClear({col, run.top, col, run.bottom});
    sg.endUndoGroup();
}

std::vector<int> ReplaceInSelectedCells(platform::StringGrid& sg, const ReplaceList& list) {
    std::vector<int> changedRows;
    if (list.pairs.empty())
        return changedRows;
    platform::GridUpdate update(sg);
    for (const platform::GridRect& run : sg.selectedBlocks()) {
        // A run over columns 12 to 20 stops at 15; one starting at 16 leaves the column loop
        // empty.
        const int right = std::min<int>(run.right, ccUserField);
        for (int row = run.top; row <= run.bottom; ++row) {
            bool changed = false;
            for (int col = run.left; col <= right; ++col) {
                if (col == ccImage || sg.isColumnHidden(col))
                    continue;
                const std::string text = ApplyReplaceList(sg.cellView(col, row), list);
                if (text != sg.cellView(col, row)) {
                    sg.setCell(col, row, text);
                    changed = true;
                }
            }
            if (changed)
                changedRows.push_back(row);
        }
    }
    return changedRows;
}

}  // namespace sv
