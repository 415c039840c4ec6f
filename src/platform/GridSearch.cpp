/*
 * Looks for a text in a grid by stepping from a given cell, one cell at a time in either
 * direction, until a searched column holds a match. The text comparison can be used without a grid
 * and picks the cheapest method that the case option and the characters allow.
 */
#include "platform/GridSearch.h"

#include <algorithm>

#include "platform/TextCase.h"

namespace sv::platform {

namespace {

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// A column asked for by number is searched even when it is hidden.
bool searchable(const StringGrid& grid, int col, const GridSearchOptions& options) {
    return options.onlyColumn < 0 ? !grid.isColumnHidden(col) : col == options.onlyColumn;
}

}  // namespace

bool textContains(std::string_view text, std::string_view needle, bool matchCase) {
    if (needle.empty())
        return false;
    if (matchCase)
        return text.find(needle) != std::string_view::npos;
    // Most catalog texts are plain ASCII: compare them without converting.
    if (isAscii(text) && isAscii(needle))
        return std::search(text.begin(), text.end(), needle.begin(), needle.end(),
                           [](char a, char b) { return asciiLower(a) == asciiLower(b); }) != text.end();
    return foldCase(text).find(foldCase(needle)) != std::u32string::npos;
}

std::optional<GridCell> findInGrid(const StringGrid& grid, std::string_view needle, GridCell from,
                                   bool forward, const GridSearchOptions& options) {
    if (needle.empty() || grid.colCount() == 0)
        return std::nullopt;
    const int step = forward ? 1 : -1;
    int col = from.col;
    int row = from.row;
    // Steps past the edge of a row into the next one: with 3 columns, forward from column 2 of row
    // 4 leads to column 0 of row 5.
    auto advance = [&] {
        col += step;
        if (col >= grid.colCount()) {
            col = 0;
            ++row;
        } else if (col < 0) {
            col = grid.colCount() - 1;
            --row;
        }
    };
    // Stepping before the first test leaves out the starting cell, so repeating a search from its
    // last match moves on. Row 0 is not searched and ends the loop; to include the first data cell
    // going forward, start at column -1 of row 1.
    for (advance(); row >= 1 && row < grid.rowCount(); advance())
        if (searchable(grid, col, options) &&
            textContains(grid.cellView(col, row), needle, options.matchCase))
            return GridCell{col, row};
    return std::nullopt;
}

}  // namespace sv::platform
