#pragma once
// The rows of File Name to Tag as its workers fill them: `sg1` holds the folder,
// the name, the ID3v1 fields and the catalog row; `sg2` the name and the
// ID3v2 fields.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "catalog/RowBaseline.h"
#include "platform/FileIdentity.h"
#include "platform/StringGrid.h"
#include "rename/TagToFileNameRows.h"
#include "texttools/TextTools.h"

namespace sv {

// The tag fields of each grid, in TagField order: ID3v1 takes Artist to
// Comment, ID3v2 those the file-name parser fills.
inline constexpr int FNameTagV1FieldCount = tfComment + 1;
inline constexpr int FNameTagV2FieldCount = PatternTagFieldCount;

enum FNameTagV1Column : int {
    ftPath = 0,
    ftName = 1,
    ftV1First = 2,
    ftV1Last = ftV1First + FNameTagV1FieldCount - 1,
    ftCatalogRow = ftV1Last + 1,
};
inline constexpr int FNameTagV1ColumnCount = ftCatalogRow + 1;
inline constexpr int FNameTagV2ColumnCount = 1 + FNameTagV2FieldCount;  // the name, then the fields

struct FNameTagRow {
    std::string folder;
    std::string name;
    std::string catalogRow;
    std::optional<std::array<std::string, FNameTagV1FieldCount>> id3v1;
    std::optional<std::array<std::string, FNameTagV2FieldCount>> id3v2;
    // The file as it was when the row was taken; none when it could not be looked at.
    std::optional<platform::FileIdentity> file;
};

// The file of catalog view row `catalogRow` with the catalog's tag cells as both tags.
FNameTagRow FNameTagRowFromCatalog(const platform::StringGrid& view, int catalogRow);
// Reads the tags the options name: the ID3v2 tag first, then the ID3v1 tag when
// no ID3v2 tag was asked for or none was found. False when the file does not exist.
bool ReadFNameTagTags(const std::string& path, TagReadOptions options, FNameTagRow& row);

// Writes row `row` of both grids (emptied first); a tag not read leaves its
// cells empty. The row's cells and file become its baseline (catalog/RowBaseline).
void PutFNameTagRow(platform::StringGrid& sg1, platform::StringGrid& sg2, int row, const FNameTagRow& file);

// The tag cells of the row (numbered in field order from each grid's first tag
// cell) that differ from what the row was taken with.
ChangedCells ChangedFNameTagV1Cells(const platform::StringGrid& sg1, int row);
ChangedCells ChangedFNameTagV2Cells(const platform::StringGrid& sg2, int row);
// Trims ("Trim spaces automatically") the tag cells of every row that differ
// from what the row was taken with: a field the user did not touch keeps its
// exact text, as in every other window that writes tags.
void TrimChangedFNameTagCells(platform::StringGrid& sg1, platform::StringGrid& sg2,
                              const TrimOptions& options);
// Whether `path` is still the file the row was taken from.
bool IsFNameTagFileAsTaken(const platform::StringGrid& sg1, int row, const std::string& path);
// The row's file took its cells: they, and the file as it is now, are the new baseline.
void KeepFNameTagRowWritten(platform::StringGrid& sg1, platform::StringGrid& sg2, int row,
                            const std::string& path);
std::vector<std::string> ListedFNameTagPaths(const platform::StringGrid& sg1);

}  // namespace sv
