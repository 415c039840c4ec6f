#pragma once
// The column names of a language, read once per language pass into one list
// that every grid header, the column chooser and the column check boxes take
// their titles from. The list begins with the catalog's user columns (item c
// names catalog column c); the rest name the columns only other windows have.
// Each window keeps its own list of which item titles which of its columns.
#include <array>
#include <numeric>
#include <span>
#include <string>

#include "catalog/CatalogColumn.h"
#include "platform/StringGrid.h"

namespace sv {

enum ColumnHeaderItem : int {
    chTagsVersion = CatalogUserColumnCount,
    chNewFileName,
    chOldFileName,
    chStatus,
    chFoundAt,
};
inline constexpr int ColumnHeaderTextCount = chFoundAt + 1;

using ColumnHeaderTexts = std::array<std::string, ColumnHeaderTextCount>;

// The items of the catalog grids' user columns: column c takes item c.
inline constexpr auto CatalogHeaderItems = [] {
    std::array<int, CatalogUserColumnCount> items{};
    std::iota(items.begin(), items.end(), 0);
    return items;
}();

// The lookups of section "ColumnsHeaders", in the list's order.
ColumnHeaderTexts ReadColumnHeaderTexts();

// Which item titles each column of a grid: column c takes item items[c]. The
// header cells are written whether the column is shown or hidden.
void TitleColumns(platform::StringGrid& grid, std::span<const int> items, const ColumnHeaderTexts& texts);

}  // namespace sv
