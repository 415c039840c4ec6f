#pragma once
// The column names of a language, read once per language pass into one list
// that every grid header, the column chooser and the column check boxes take
// their titles from. Items 0 to 22 follow the catalog columns; the rest name
// the columns only other windows have.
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

// The catalog grids: columns ccArtist to ccFileSize. Later header cells hold
// catalog data and are left alone.
inline constexpr std::array<int, chCatalogLast + 1> CatalogHeaderItems = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22};
// The tag editor: the fifteen tags, the tag kind, file name and path.
inline constexpr std::array<int, 18> TagEditHeaderItems = {0, 1,  2,  3,  4,  5,  6,  7,  8,
                                                           9, 10, 11, 12, 13, 14, 23, 20, 21};
// Its ID3v1 grid; the hidden catalog-row column keeps its header.
inline constexpr std::array<int, 10> TagEditID3v1HeaderItems = {0, 1, 2, 3, 4, 5, 6, 23, 20, 21};
// Tag to file name: the tag grid, then the file-name grid: path, new name, old
// name, status (its hidden last column keeps its header).
inline constexpr std::array<int, 16> TagFNameTagHeaderItems = {0, 1, 2,  3,  4,  5,  6,  7,
                                                               8, 9, 10, 11, 19, 22, 17, 18};
inline constexpr std::array<int, 4> TagFNameNameHeaderItems = {21, 24, 25, 26};
// File name to tag: the ID3v1 grid (path, name, the seven ID3v1 fields; its
// hidden catalog-row column keeps its header), then the ID3v2 grid.
inline constexpr std::array<int, 9> FNameTagID3v1HeaderItems = {21, 20, 0, 1, 2, 3, 4, 5, 6};
inline constexpr std::array<int, 13> FNameTagID3v2HeaderItems = {20, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
// The duplicate finder's result grid and, in the order of its boxes, its criteria.
inline constexpr std::array<int, 12> DupFinderHeaderItems = {21, 20, 0, 1, 2, 3, 4, 5, 17, 18, 19, 22};
inline constexpr std::array<int, 10> DupFinderCriterionItems = {0, 1, 2, 3, 5, 17, 18, 19, 20, 22};
// The find window's result grid: six tag columns and where the text was found;
// its path column joins two names (FindPathHeader).
inline constexpr std::array<int, 7> FindHeaderItems = {0, 1, 2, 3, 4, 5, chFoundAt};
// "File Path and File Name", joined with the language's `joinWord`.
std::string FindPathHeader(const ColumnHeaderTexts& texts, const std::string& joinWord);

}  // namespace sv
