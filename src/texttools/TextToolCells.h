#pragma once
// Which cells of a window's grid the text tools edit, and the edit itself.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/StringGrid.h"

namespace sv {

// The window whose cells the text tools and track numbering edit, chosen by the
// opener; the numbers are stored nowhere but kept as the windows know them.
enum TextToolTarget : int {
    ttTagEditor = 0,
    ttTagFName = 1,
    ttFNameTag = 2,
};

// The grid of the target window that the tools act on at the moment.
enum class TextToolGrid {
    TagEditID3v1,   // the tag editor's ID3v1 grid
    TagEditID3v2,   // the tag editor's extended grid
    TagFNameNames,  // Tag to File Name's file names
    TagFNameTags,   // Tag to File Name's tags
    FNameTagID3v1,  // File Name to Tag's ID3v1 grid
    FNameTagID3v2,  // File Name to Tag's ID3v2 grid
};

enum class TextTool { AddSymbols, DeleteSymbols, TrimSpaces };

// The cells a tool edits: the selected rows from top to bottom, and in each
// the selected columns that the tool may change in that grid, from left to
// right. On the file-name grid always the New File Name of the selected rows.
std::vector<platform::GridCell> TextToolCells(const platform::StringGrid& grid, TextToolGrid kind,
                                              TextTool tool);

// Every cell takes `edit` of its text, as one undoable user edit; cells whose
// text stays the same are not touched. Returns the number of cells changed.
int ApplyTextTool(platform::StringGrid& grid, const std::vector<platform::GridCell>& cells,
                  const std::function<std::string(std::string_view)>& edit);

}  // namespace sv
