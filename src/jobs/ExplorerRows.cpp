/*
 * Turns selected folders and files into text entries that pair a path with a row number, and reads
 * such entries back. One pass over the grid collects rows in a list per selected item, and joining
 * those lists restores the selection's order. Both functions depend on the same bar-separated
 * format, so change them together.
 */
#include "jobs/ExplorerRows.h"

#include <charconv>
#include <unordered_map>

#include "catalog/CatalogColumn.h"

namespace sv {

std::vector<std::string> ExplorerRowsFor(const platform::StringGrid& view, std::string_view address,
                                         const std::vector<ExplorerItem>& selected) {
    // The keys point into the names in `selected`; when a name repeats within its kind, the first
    // item gets the rows.
    std::unordered_map<std::string_view, size_t> folders;
    std::unordered_map<std::string_view, size_t> files;
    for (size_t i = 0; i < selected.size(); ++i)
        (selected[i].folder ? folders : files).try_emplace(selected[i].name, i);
    std::vector<std::vector<std::string>> found(selected.size());
    for (int row = 1; row < view.rowCount(); ++row) {
        const std::string_view folder = view.cellView(ccFilePath, row);
        if (!folder.starts_with(address))
            continue;
        const std::string_view name = view.cellView(ccFileName, row);
        const std::string entry = std::string(folder) + std::string(name) + "|" + std::to_string(row);
        const std::string_view below = folder.substr(address.size());
        if (below.empty()) {
            const auto file = files.find(name);
            if (file != files.end() && found[file->second].empty())
                found[file->second].push_back(entry);
            continue;
        }
        // The item a row below the address belongs to is its first folder there.
        const auto folderItem = folders.find(below.substr(0, below.find('/')));
        // With address "/m/", a row in "/m/a/b/" leaves "a/b/" and goes to folder "a"; a remainder
        // without a slash is skipped.
        if (folderItem != folders.end() && below.find('/') != std::string_view::npos)
            found[folderItem->second].push_back(entry);
    }
    std::vector<std::string> entries;
    for (std::vector<std::string>& list : found)
        for (std::string& entry : list) entries.push_back(std::move(entry));
    return entries;
}

ExplorerRow ParseExplorerRow(std::string_view entry) {
    // Searching from the end keeps a bar inside the path intact, since the row number has none.
    const size_t bar = entry.rfind('|');
    ExplorerRow row;
    row.path = std::string(entry.substr(0, bar));
    if (bar == std::string_view::npos)
        return row;
    const std::string_view number = entry.substr(bar + 1);
    int value = -1;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // The whole remainder must be a number: "12x" leaves the row at -1.
    if (error == std::errc() && end == number.data() + number.size() && !number.empty())
        row.catalogRow = value;
    return row;
}

}  // namespace sv
