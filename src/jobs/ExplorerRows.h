#pragma once
// The catalog rows behind the items selected in the catalog explorer: a folder
// stands for every row below it, a file for the first row that lists it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/StringGrid.h"

namespace sv {

struct ExplorerItem {
    std::string name;
    bool folder = false;
};

struct ExplorerRow {
    std::string path;
    int catalogRow = -1;  // -1 when the entry's number cannot be read
};

// Entries "full path|catalog row" in item order, rows in catalog order within a
// folder. `address` is the folder the explorer shows, with its trailing '/'.
// One pass over the catalog, whatever the number of items.
std::vector<std::string> ExplorerRowsFor(const platform::StringGrid& view, std::string_view address,
                                         const std::vector<ExplorerItem>& selected);
ExplorerRow ParseExplorerRow(std::string_view entry);

}  // namespace sv
