#pragma once
// The column names of a language, read once per language pass into one list
// that every grid header, the column chooser and the column check boxes take
// their titles from. Items 0 to 22 follow the catalog columns; the rest name
// the columns only other windows have. Each window keeps its own list of which
// item titles which of its columns.
#include <array>
#include <span>
#include <string>

#include "platform/StringGrid.h"

namespace sv {

enum ColumnHeaderItem : int {
    chCatalogLast = 22,
    chTagsVersion = 23,
    chNewFileName = 24,
    chOldFileName = 25,
    chStatus = 26,
    chFoundAt = 27,
};
inline constexpr int ColumnHeaderTextCount = 28;

using ColumnHeaderTexts = std::array<std::string, ColumnHeaderTextCount>;

// The 28 lookups of section "ColumnsHeaders", in the list's order.
ColumnHeaderTexts ReadColumnHeaderTexts();

// Which item titles each column of a grid: column c takes item items[c]. The
// header cells are written whether the column is shown or hidden.
void TitleColumns(platform::StringGrid& grid, std::span<const int> items, const ColumnHeaderTexts& texts);

}  // namespace sv
