#pragma once
// What a row of a window that edits files' tags held when it was taken from
// its file, and which file that was: a save writes only the cells the user
// changed since, and refuses a file that was replaced or changed meanwhile.
// The baseline is kept in one cell past the grid's columns (`at`), so it
// travels with its row through sorting, inserting and removing rows.
#include <bitset>
#include <optional>
#include <string>

#include "platform/FileIdentity.h"
#include "platform/StringGrid.h"

namespace sv {

// Columns a baseline covers: 0 to `last` (at most 31) of the row.
using ChangedCells = std::bitset<32>;

struct RowBaselineLayout {
    int at = 0;    // the cell that holds the baseline, past the grid's columns
    int last = 0;  // the last column it covers
};

// Takes the row's cells as they are now, and the file's identity (none when
// the file could not be looked at).
void KeepRowBaseline(platform::StringGrid& grid, int row, RowBaselineLayout layout,
                     const std::optional<platform::FileIdentity>& file);
// One cell's text becomes its baseline (the file took it); the others stay.
void KeepCellBaseline(platform::StringGrid& grid, int row, RowBaselineLayout layout, int col);
// The file the row stands for now: the program itself changed it.
void KeepFileIdentity(platform::StringGrid& grid, int row, RowBaselineLayout layout,
                      const std::optional<platform::FileIdentity>& file);

// The covered cells whose text differs from the baseline; every one of them
// when the row has no baseline.
ChangedCells ChangedCellsOf(const platform::StringGrid& grid, int row, RowBaselineLayout layout);
// Whether `path` is still the file the row was taken from: the same file
// (device and inode), size and modification time. A row without a recorded
// identity cannot tell and passes.
bool IsFileAsTaken(const platform::StringGrid& grid, int row, RowBaselineLayout layout,
                   const std::string& path);

// The reason a save gives for a file that is no longer the one that was read.
inline constexpr const char* FileChangedSinceReadReason =
    "the file changed since it was read (another program saved it, or it was replaced); it was left "
    "unchanged, open it again to edit it";

}  // namespace sv
