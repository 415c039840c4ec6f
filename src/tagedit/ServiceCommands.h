#pragma once
// The tag editor's commands that change many cells at once: letter case,
// the autoreplace list, copying between the ID3v1 and the extended tag, and
// clearing. Each works on the editable tag cells of the selection and records
// its changes as one undoable user edit, so the rows show as unsaved.
#include <vector>

#include "platform/StringGrid.h"
#include "texttools/NameCase.h"
#include "texttools/TextTools.h"

namespace sv {

// Whether the user may edit a cell of a column: the tag texts may be edited,
// the kind, the file's name and folder (and in the extended grid the picture
// columns) may not.
bool TagEditCellEditable(bool id3v1Grid, int col);

// The cells the bulk commands change: the selected rows from top to bottom,
// in each the selected columns from left to right that hold tag texts
// (`v1Artist` to `v1Comment`; `teArtist` to `teLyrics` and `teImageComment`).
std::vector<platform::GridCell> SelectedTagTextCells(const platform::StringGrid& grid, bool id3v1Grid);

// Each returns the number of cells changed.
int ConvertSelectedCase(platform::StringGrid& grid, bool id3v1Grid, CaseCommand command);
int ReplaceInSelectedCells(platform::StringGrid& grid, bool id3v1Grid, const ReplaceList& list);
int ClearSelectedCells(platform::StringGrid& grid, bool id3v1Grid);

enum class TagCopyDirection { ExtendedToID3v1, ID3v1ToExtended };

// Copies Artist, Title, Album, Year, Track, Genre and Comment of `rows` (and
// of no row between them) from one grid into the other, as they are (an ID3v1 cell may so
// hold more than the 30 characters typing allows). Into ID3v1 the genre goes
// only when it is an entry of the ID3v1 genre list (any letter case, the empty
// entry included); with `emptyOnly` only empty cells are written. Row kinds
// are left alone.
int CopyBetweenTags(platform::StringGrid& sg, platform::StringGrid& sgid3v1, const std::vector<int>& rows,
                    TagCopyDirection direction, bool emptyOnly);

}  // namespace sv
