/*
 * Runs one edit over many tag cells, or copies the shared fields from one grid to the other. The
 * case, replace and clear commands each hand a function from old text to new text to
 * EditSelectedCells, which applies it to the cells SelectedTagTextCells finds. CopyBetweenTags
 * takes explicit rows instead and writes through editCell on the target grid.
 */
#include "tagedit/ServiceCommands.h"

#include <algorithm>
#include <string>

#include "formats/records/GenreList.h"
#include "tagedit/TagEditColumns.h"
#include "texttools/TextToolCells.h"

namespace sv {

namespace {

using platform::StringGrid;

int EditSelectedCells(StringGrid& grid, bool id3v1Grid,
                      const std::function<std::string(std::string_view)>& edit) {
    return ApplyTextTool(grid, SelectedTagTextCells(grid, id3v1Grid), edit);
}

// An empty genre passes without a list search, so a copy can also clear the ID3v1 genre.
bool IsID3v1GenreEntry(std::string_view genre) {
    return genre.empty() || GenreListIndex(genre) != kGenreNotListed;
}

}  // namespace

bool TagEditCellEditable(bool id3v1Grid, int col) {
    return col >= 0 && col <= (id3v1Grid ? int{v1Comment} : int{teLyrics});
}

std::vector<platform::GridCell> SelectedTagTextCells(const StringGrid& grid, bool id3v1Grid) {
    // The text tools change the same columns.
    return TextToolCells(grid, id3v1Grid ? TextToolGrid::TagEditID3v1 : TextToolGrid::TagEditID3v2,
                         TextTool::AddSymbols);
}

int ConvertSelectedCase(StringGrid& grid, bool id3v1Grid, CaseCommand command) {
    return EditSelectedCells(grid, id3v1Grid,
                             [command](std::string_view text) { return ConvertCase(text, command); });
}

int ReplaceInSelectedCells(StringGrid& grid, bool id3v1Grid, const ReplaceList& list) {
    return EditSelectedCells(grid, id3v1Grid,
                             [&list](std::string_view text) { return ApplyReplaceList(text, list); });
}

int ClearSelectedCells(StringGrid& grid, bool id3v1Grid) {
    return EditSelectedCells(grid, id3v1Grid, [](std::string_view) { return std::string(); });
}

int CopyBetweenTags(StringGrid& sg, StringGrid& sgid3v1, const std::vector<int>& rows,
                    TagCopyDirection direction, bool emptyOnly) {
    const bool intoID3v1 = direction == TagCopyDirection::ExtendedToID3v1;
    const StringGrid& from = intoID3v1 ? sg : sgid3v1;
    StringGrid& to = intoID3v1 ? sgid3v1 : sg;
    // The shorter grid sets the limit, so no row is read or written past either end: with 10 and 8
    // rows, rows 1 to 7 can be copied.
    const int end = std::min(sg.rowCount(), sgid3v1.rowCount());
    int changed = 0;
    // One group spans all rows, so nothing may return between here and endUndoGroup.
    to.beginUndoGroup();
    for (const int row : rows) {
        if (row < 1 || row >= end)
            continue;
        // The first seven columns are the same fields in both grids.
        for (int col = 0; col < TagEditV1TextCount; ++col) {
            const std::string text = from.cell(col, row);
            if (emptyOnly && !to.cellView(col, row).empty())
                continue;
            if (intoID3v1 && col == v1Genre && !IsID3v1GenreEntry(text))
                continue;
            // Equal cells are neither written nor counted.
            if (to.cellView(col, row) == text)
                continue;
            to.editCell(col, row, text);
            ++changed;
        }
    }
    to.endUndoGroup();
    return changed;
}

}  // namespace sv
