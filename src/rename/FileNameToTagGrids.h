#pragma once
// The two grids of File Name to Tag as the window keeps them: their headers,
// the row new files go to, emptying, and carrying a selection from one tab's
// grid to the other's.
#include "platform/StringGrid.h"

namespace sv {

// Headers and widths; both grids with one empty data row, the catalog-row column hidden.
void SetupFNameTagGrids(platform::StringGrid& sg1, platform::StringGrid& sg2);
// Both grids with one empty data row (the catalog-row cell included).
void EmptyFNameTagGrids(platform::StringGrid& sg1, platform::StringGrid& sg2);
// No file is listed: the one data row names no file.
bool FNameTagGridsEmpty(const platform::StringGrid& sg1);
// Row 1 when no file is listed, else the row after the last one.
int FirstNewFNameTagRow(const platform::StringGrid& sg1);

// The ID3v2 grid's selection as the ID3v1 grid's columns (one to the right, at
// most the Comment column), and back (one to the left; both file columns give
// the name). The rows stay the rows selected.
platform::StringGrid::SelectionState ID3v1SelectionOf(platform::StringGrid::SelectionState id3v2Selection);
platform::StringGrid::SelectionState ID3v2SelectionOf(platform::StringGrid::SelectionState id3v1Selection);

}  // namespace sv
