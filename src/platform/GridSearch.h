#pragma once
// Searching the cells of a grid for a text, as the search footer does: data
// rows in reading order, shown columns only.
#include <optional>
#include <string_view>

#include "platform/StringGrid.h"

namespace sv::platform {

struct GridSearchOptions {
    bool matchCase = false;
    // Search this column only; -1 for every shown column.
    int onlyColumn = -1;
};

// Letters match whatever their case unless `matchCase`; an empty needle
// matches nothing.
bool textContains(std::string_view text, std::string_view needle, bool matchCase);

// The first matching cell after `from` (forward) or before it (backward),
// without wrapping around.
std::optional<GridCell> findInGrid(const StringGrid& grid, std::string_view needle, GridCell from,
                                   bool forward, const GridSearchOptions& options = {});

}  // namespace sv::platform
