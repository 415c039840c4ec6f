#pragma once
// The check boxes, row colours and checked files of the duplicate list, and
// keeping its stored catalog rows in step when rows leave the catalog.
#include <string>
#include <vector>

#include "platform/StringGrid.h"

namespace sv {

// A row's check box is the object of its drcFilePath cell.
inline constexpr platform::GridObjectId DupBoxUnchecked = 1;
inline constexpr platform::GridObjectId DupBoxChecked = 2;
// Light green: red 213, green 255, blue 213.
inline constexpr platform::GridColor DupCheckedColor = 0xD5FFD5;

// The colour of the groups marked "+": the primary band colour, or the
// secondary one when the primary would not show against the background.
platform::GridColor DupBandColor(platform::GridColor primary, platform::GridColor secondary,
                                 platform::GridColor background);

// drcFilePath of row 1 is not empty.
bool HasDuplicateResults(const platform::StringGrid& result);
// The rows listed: none while the grid holds only its one empty row.
int CountListedDuplicates(const platform::StringGrid& result);

// Every listed row (down to the first without a file name) gets an unchecked
// box, and the band colour when its group is marked.
void DecorateDuplicateRows(platform::StringGrid& result, platform::GridColor band);

bool IsDuplicateChecked(const platform::StringGrid& result, int row);
// Checked rows are light green; an unchecked row gets its group's colour back.
void SetDuplicateChecked(platform::StringGrid& result, int row, bool checked, platform::GridColor band);

enum class DupCheckChange { All, None, Invert };
// Select all, Select none and Inverse selection over every row with a box.
void ChangeDuplicateChecks(platform::StringGrid& result, DupCheckChange change, platform::GridColor band);

int CountCheckedDuplicates(const platform::StringGrid& result);
// drcFilePath followed by drcFileName.
std::string DuplicateRowPath(const platform::StringGrid& result, int row);
// The full paths of the checked rows, from row 1 down.
std::vector<std::string> GetCheckedDuplicateFiles(const platform::StringGrid& result);
// The result rows that are checked, from row 1 down.
std::vector<int> CheckedDuplicateRows(const platform::StringGrid& result);

// The groups in which every file on disk is checked, each named by its first
// row's path: deleting the checked files would leave no copy of them. A file
// listed under two names (through a link) is one file.
std::vector<std::string> GroupsLosingEveryCopy(const platform::StringGrid& result);

// Rows to take out of the catalog and out of the list together.
struct DuplicateRemoval {
    // Catalog view rows, one per result row that still has its file in the catalog.
    std::vector<int> catalogRows;
    std::vector<int> resultRows;
};

// The catalog rows that the given result rows stand for. The stored row is
// used while it still holds the row's file; after the catalog has changed the
// file is looked up, and a file the catalog no longer lists has no catalog row
// (its result row still goes).
DuplicateRemoval ResolveDuplicateRemoval(const platform::StringGrid& catalog,
                                         const platform::StringGrid& result,
                                         const std::vector<int>& resultRows);

// The catalog row of one result row, found the same way; -1 when the catalog
// no longer lists its file.
int ResolveCatalogRow(const platform::StringGrid& catalog, const platform::StringGrid& result, int row);

// After the catalog rows of `removal` were removed: its result rows go and
// every stored catalog row below a removed one moves up, so the next removal
// still names the rows the user checked. An emptied list keeps one empty row.
void DropRemovedDuplicates(platform::StringGrid& result, const DuplicateRemoval& removal);

}  // namespace sv
