#pragma once
// What the user may change in the catalog view and how the bulk edits of the
// Edit menu act on its selection. The rules go by the real column index, so
// that hidden columns never shift them.
#include <vector>

#include "platform/StringGrid.h"
#include "texttools/TextTools.h"

namespace sv {

// The tag texts and the user's own column; pictures and file data are read
// from the files.
bool IsCatalogColumnEditable(int column);
// The Year cell takes numbers only.
bool IsNumericEditColumn(int column);

// Clear Selected: the text columns of the selection are emptied as one undo
// level (a selection of the image comment alone is emptied too); pictures and
// file data keep their text. Each clear is a user edit, so the rows are marked.
void ClearSelectedCatalogCells(platform::StringGrid& sg);

// Replace Character Combinations: in the selected cells of the columns up to
// the user's own (the picture column excepted), every pair in list order, each
// on the result of the one before. Direct writes: no undo level, no changed
// mark. Returns the rows whose text changed, ascending.
std::vector<int> ReplaceInSelectedCells(platform::StringGrid& sg, const ReplaceList& list);

}  // namespace sv
