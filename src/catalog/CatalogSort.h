#pragma once
// Sorting the catalog view by a clicked column: track numbers, ratings, bit
// rates and sizes as numbers, durations as their total seconds, every other
// column as text in the user's order without regard to letter case. Rows that
// compare equal keep their order.
#include <vector>

#include "platform/StringGrid.h"

namespace sv {

enum class CatalogSortStyle { Text, Number, Duration };

CatalogSortStyle SortStyleOf(int column);

// The data rows of `sg` in sorted order, for StringGrid::reorderRows. A cell
// that holds no number (or no duration) comes before every one that does in
// ascending order.
std::vector<int> CatalogSortOrder(const platform::StringGrid& sg, int column, platform::SortOrder order);

// The number a cell starts with, after blanks and line breaks ("3/12" is 3,
// "3,50 MB" is 3.5: either decimal separator); NaN when it holds none.
double LeadingNumber(std::string_view text);
// A stored duration ("m:ss" or "h:mm:ss") in seconds; NaN when the text is none.
double DurationSeconds(std::string_view text);

}  // namespace sv
