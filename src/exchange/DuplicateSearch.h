#pragma once
// The duplicate search: groups of catalog view rows whose values agree in every
// chosen column. The first chosen column forms the groups, each further one
// splits them; every pass sorts once, so a search stays O(n log n) on large
// catalogs.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "catalog/CatalogColumn.h"
#include "platform/StringGrid.h"

namespace sv {

// The columns a search can compare, in the order a search visits them.
enum DupCriterion : int {
    dcArtist,
    dcTitle,
    dcAlbum,
    dcYear,
    dcGenre,
    dcBitrate,
    dcFrequency,
    dcDuration,
    dcFileName,
    dcFileSize,
};
inline constexpr int DupCriterionCount = dcFileSize + 1;
inline constexpr std::array<CatalogColumn, DupCriterionCount> DupCriterionColumn = {
    ccArtist, ccTitle, ccAlbum, ccYear, ccGenre, ccBitrate, ccFrequency, ccDuration, ccFileName, ccFileSize};
using DupCriteria = std::array<bool, DupCriterionCount>;

// The columns of the result grid: twelve shown, two data columns beyond them.
enum DupResultColumn : int {
    drcFilePath,
    drcFileName,
    drcArtist,
    drcTitle,
    drcAlbum,
    drcYear,
    drcTrack,
    drcGenre,
    drcBitrate,
    drcFrequency,
    drcDuration,
    drcFileSize,
    drcCatalogRow,
    drcGroupMark,
};
inline constexpr int DupVisibleColumnCount = drcFileSize + 1;
inline constexpr int DupResultColumnCount = drcGroupMark + 1;
// The catalog column each shown result column copies.
inline constexpr std::array<CatalogColumn, DupVisibleColumnCount> DupResultSource = {
    ccFilePath, ccFileName, ccArtist,  ccTitle,     ccAlbum,    ccYear,
    ccTrack,    ccGenre,    ccBitrate, ccFrequency, ccDuration, ccFileSize};
// Every row of the first, third, fifth... group carries it in drcGroupMark.
inline constexpr char DupGroupMark[] = "+";

// One listed row: its catalog view row and its group's mark. Groups are the
// maximal runs of entries with the same mark; neighbouring groups differ.
struct DuplicateEntry {
    int catalogRow = 0;
    bool marked = false;
    friend bool operator==(const DuplicateEntry&, const DuplicateEntry&) = default;
};
using DuplicateList = std::vector<DuplicateEntry>;

// The first pass: every set of two or more catalog view rows with equal values
// in `column` is one group; groups follow the values' sorted order without
// regard to case, rows within a group their catalog order.
DuplicateList FindDuplicatesInColumn(const platform::StringGrid& catalog, int column, bool caseSensitive);

// A further pass: splits every group of `current` by the values in `column`;
// rows that agree with no other row of their group are dropped. Sub-groups
// follow their values' sorted order, rows within them their current order.
DuplicateList RefineDuplicatesByColumn(const platform::StringGrid& catalog, int column, bool caseSensitive,
                                       const DuplicateList& current);

// The file a path reaches on disk, through links: its device and inode.
// Nothing when the path names no file.
using DiskFile = std::pair<std::uint64_t, std::uint64_t>;
std::optional<DiskFile> DiskFileOf(const std::string& path);

// A file is never its own duplicate: in every group only the first row of
// each file stays (a later one naming the same path, or the same file through
// a linked folder or a hard link, goes), and a group left with one row
// vanishes; the marks alternate again. A path that names no file is a file
// of its own by its text.
DuplicateList KeepOneRowPerFile(const platform::StringGrid& catalog, const DuplicateList& list);

// The chosen passes in criterion order, each group holding one row per file;
// nothing is listed when none is chosen. A row whose compared columns are all
// empty is nobody's duplicate.
DuplicateList SearchDuplicates(const platform::StringGrid& catalog, const DupCriteria& criteria,
                               bool caseSensitive);

// The number shown after "Found:": the listed rows beyond the first of each group.
int CountDuplicatesBeyondFirst(const DuplicateList& list);

// Writes the list into the result grid (row 0 stays the header): the shown
// columns from the catalog, the catalog row and the mark; an empty list leaves
// one empty data row.
void FillDuplicateGrid(const platform::StringGrid& catalog, const DuplicateList& list,
                       platform::StringGrid& result);

}  // namespace sv
