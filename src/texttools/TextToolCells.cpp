#include "texttools/TextToolCells.h"

#include <algorithm>

#include "formats/records/FileTags.h"
#include "texttools/RenameColumns.h"

namespace sv {

namespace {

// These grids hold tag texts in TagField order from column `first` on: whether
// `col` is one of the fields tfArtist to `last` there.
constexpr bool HoldsTag(int col, int first, int last) {
    return col >= first && col <= first + last;
}

bool ToolMayChange(TextToolGrid kind, TextTool tool, int col) {
    switch (kind) {
        case TextToolGrid::TagEditID3v1:
            return HoldsTag(col, 0, tfComment);
        case TextToolGrid::TagEditID3v2:
            // Not the picture, the tag kind, or the file's name and folder.
            return HoldsTag(col, 0, tfPictureDescs) && col != tfPictures;
        case TextToolGrid::TagFNameNames:
            return col == rcNewName;
        case TextToolGrid::TagFNameTags: {
            // Deleting characters may also shorten the four technical cells after the tags.
            constexpr int technicalCells = 4;
            return HoldsTag(col, 0, tfEncodedBy + (tool == TextTool::DeleteSymbols ? technicalCells : 0));
        }
        case TextToolGrid::FNameTagID3v1:
            return HoldsTag(col, 2, tfComment);  // after the folder and the name
        case TextToolGrid::FNameTagID3v2:
            return HoldsTag(col, 1, tfEncodedBy);  // after the name
    }
    return false;
}

}  // namespace

std::vector<platform::GridCell> TextToolCells(const platform::StringGrid& grid, TextToolGrid kind,
                                              TextTool tool) {
    std::vector<platform::GridCell> cells;
    const platform::GridRect selection = grid.selection();
    int left = selection.left;
    int right = selection.right;
    if (kind == TextToolGrid::TagFNameNames)
        left = right = rcNewName;
    for (const int row : grid.selectedRows()) {
        if (row < 1 || row >= grid.rowCount())
            continue;
        for (int col = std::max(left, 0); col <= right; ++col)
            if (ToolMayChange(kind, tool, col))
                cells.push_back({col, row});
    }
    return cells;
}

int ApplyTextTool(platform::StringGrid& grid, const std::vector<platform::GridCell>& cells,
                  const std::function<std::string(std::string_view)>& edit) {
    int changed = 0;
    grid.beginUndoGroup();
    for (const platform::GridCell& cell : cells) {
        std::string text = edit(grid.cellView(cell.col, cell.row));
        if (text == grid.cellView(cell.col, cell.row))
            continue;
        grid.editCell(cell.col, cell.row, text);
        ++changed;
    }
    grid.endUndoGroup();
    return changed;
}

}  // namespace sv
