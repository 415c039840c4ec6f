/*
 * Collects the translated column names into one list and writes them into grid headers. The user
 * columns fill the front of the list, and the keys below follow in the order of ColumnHeaderItem,
 * which must stay in step with them.
 */
#include "catalog/ColumnHeaderTexts.h"

#include "catalog/CatalogColumnRows.h"

namespace sv {

namespace {

constexpr std::array<const TextKey*, ColumnHeaderTextCount - CatalogUserColumnCount> OtherWindowsKeys = {
    &texts::ColumnTagsVersion, &texts::ColumnNewFileName, &texts::ColumnOldFileName,
    &texts::ColumnStatus,      &texts::ColumnFoundAt,
};

}  // namespace

ColumnHeaderTexts ReadColumnHeaderTexts() {
    ColumnHeaderTexts list;
    for (int column = 0; column < CatalogUserColumnCount; ++column)
        list[static_cast<size_t>(column)] = Text(*CatalogColumnOf(column).headerKey);
    for (size_t i = 0; i < OtherWindowsKeys.size(); ++i)
        list[CatalogUserColumnCount + i] = Text(*OtherWindowsKeys[i]);
    return list;
}

void TitleColumns(platform::StringGrid& grid, std::span<const int> items, const ColumnHeaderTexts& texts) {
    // Stops at the shorter of `items` and the grid's columns; the item numbers themselves are not
    // checked.
    for (size_t col = 0; col < items.size() && static_cast<int>(col) < grid.colCount(); ++col)
        grid.setCell(static_cast<int>(col), 0, texts[static_cast<size_t>(items[col])]);
}

}  // namespace sv
