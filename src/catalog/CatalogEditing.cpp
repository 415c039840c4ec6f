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

std::vector<platform::GridRect> SelectedRowRuns(const platform::StringGrid& sg) {
    const platform::GridRect selection = sg.selection();
    const std::vector<int> rows = sg.selectedRows();
    std::vector<platform::GridRect> runs;
    for (std::size_t i = 0; i < rows.size();) {
        std::size_t j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1) ++j;
        runs.push_back({selection.left, rows[i], selection.right, rows[j]});
        i = j + 1;
    }
    return runs;
}

void ClearSelectedCatalogCells(platform::StringGrid& sg) {
    const platform::GridRect selection = sg.selection();
    const bool imageCommentAlone = selection.left == ccImageComment && selection.right == ccImageComment;
    sg.beginUndoGroup();
    for (const platform::GridRect& run : SelectedRowRuns(sg))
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
    for (const platform::GridRect& run : SelectedRowRuns(sg)) {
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
