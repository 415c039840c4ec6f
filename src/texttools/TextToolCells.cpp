#include "texttools/TextToolCells.h"

#include <algorithm>

#include "texttools/RenameColumns.h"

namespace sv {

namespace {

bool ToolMayChange(TextToolGrid kind, TextTool tool, int col) {
    switch (kind) {
        case TextToolGrid::TagEditID3v1:
            return col >= 0 && col <= 6;
        case TextToolGrid::TagEditID3v2:
            // Not the picture, the tag kind, or the file's name and folder.
            return col >= 0 && col <= 14 && col != 13;
        case TextToolGrid::TagFNameNames:
            return col == rcNewName;
        case TextToolGrid::TagFNameTags:
            // Deleting characters may also shorten the technical cells.
            return col >= 0 && col <= (tool == TextTool::DeleteSymbols ? 15 : 11);
        case TextToolGrid::FNameTagID3v1:
            return col >= 2 && col <= 8;
        case TextToolGrid::FNameTagID3v2:
            return col >= 1 && col <= 12;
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
