/*
 * Presents the rows of the catalog grid as a tree of folders and files, and maps chosen items back
 * to rows. Everything rests on comparing ccFilePath with the start of an address, so addresses
 * must end with their delimiter: "/a/" does not match "/ab/", while "/a" would. BuildExplorerRoot
 * gives the first view, ListExplorerFolder each further one, and ExplorerItemRows serves the
 * selection, entry and removal functions.
 */
#include "catalog/Explorer.h"

#include <algorithm>
#include <functional>
#include <set>

#include "catalog/AudioFileDiscovery.h"
#include "catalog/CatalogColumn.h"
#include "catalog/RowRemoval.h"

namespace sv {

namespace {

using platform::StringGrid;

// True for a longer path on a drive as well, since only the first three characters are tested. The
// cast matters because isalpha is undefined for negative char values.
bool isDriveRoot(std::string_view folder) {
    return folder.size() >= 3 && std::isalpha(static_cast<unsigned char>(folder[0])) && folder[1] == ':' &&
           folder[2] == '\\';
}

// The path's own form decides, so "C:\Music\" is split at '\' on this system too.
char delimiterOf(std::string_view folder) {
    return isDriveRoot(folder) ? '\\' : '/';
}

// The caption of a root item: "/" for this system's root, the letter of a drive.
std::string rootCaption(const std::string& root) {
    return root == "/" ? root : root.substr(0, 1);
}

void forEachRowUnder(const StringGrid& sg, std::string_view folder, const std::function<void(int)>& visit) {
    for (int row = 1; row < sg.rowCount(); ++row)
        if (sg.cellView(ccFilePath, row).starts_with(folder))
            visit(row);
}

}  // namespace

std::string FolderRoot(std::string_view folder) {
    if (folder.starts_with('/'))
        return "/";
    if (isDriveRoot(folder))
        return std::string(folder.substr(0, 3));
    return {};
}

std::vector<ExplorerItem> ListExplorerFolder(const StringGrid& sg, std::string_view address) {
    std::vector<std::string> folders;
    std::vector<ExplorerItem> files;
    if (address.empty())
        return {};
    const char delimiter = delimiterOf(address);
    // The views point into the grid's cells, so the grid must not change while they are in use.
    std::set<std::string_view> seen;
    forEachRowUnder(sg, address, [&](int row) {
        const std::string_view rest = sg.cellView(ccFilePath, row).substr(address.size());
        // For address "/m/", a row in "/m/a/x/" leaves "a/x/" and yields folder "a"; a row in
        // "/m/" itself leaves nothing and is a file.
        const std::string_view name = rest.substr(0, rest.find(delimiter));
        if (name.empty())
            files.push_back({ExplorerItemKind::File, sg.cell(ccFileName, row)});
        else if (seen.insert(name).second)
            folders.emplace_back(name);
    });
    SortPathList(folders);
    std::vector<ExplorerItem> items;
    items.reserve(folders.size() + files.size());
    for (std::string& name : folders) items.push_back({ExplorerItemKind::Folder, std::move(name)});
    items.insert(items.end(), std::make_move_iterator(files.begin()), std::make_move_iterator(files.end()));
    return items;
}

bool CatalogSpansSeveralRoots(const StringGrid& sg) {
    if (sg.rowCount() < 2)
        return false;
    const std::string first = FolderRoot(sg.cellView(ccFilePath, 1));
    for (int row = 2; row < sg.rowCount(); ++row) {
        // Rows without a folder have no root and do not count as a second one.
        const std::string_view folder = sg.cellView(ccFilePath, row);
        if (!folder.empty() && FolderRoot(folder) != first)
            return true;
    }
    return false;
}

std::optional<ExplorerRootView> BuildExplorerRoot(const StringGrid& sg) {
    if (sg.rowCount() < 2 || sg.cellView(ccFilePath, 1).empty())
        return std::nullopt;
    if (!CatalogSpansSeveralRoots(sg)) {
        const std::string root = FolderRoot(sg.cellView(ccFilePath, 1));
        return ExplorerRootView{root, ListExplorerFolder(sg, root)};
    }
    // The set lists each root once and in sorted order.
    std::set<std::string> roots;
    for (int row = 1; row < sg.rowCount(); ++row)
        if (std::string root = FolderRoot(sg.cellView(ccFilePath, row)); !root.empty())
            roots.insert(std::move(root));
    ExplorerRootView view;
    for (const std::string& root : roots) view.items.push_back({ExplorerItemKind::Drive, rootCaption(root)});
    return view;
}

std::string ExplorerItemFolder(std::string_view address, const ExplorerItem& item) {
    // Reverses rootCaption: "C" becomes "C:\" and "/" stays as it is.
    if (item.kind == ExplorerItemKind::Drive)
        return item.caption == "/" ? item.caption : item.caption + ":\\";
    return std::string(address) + item.caption + delimiterOf(address);
}

std::optional<std::string> ParentFolder(std::string_view address) {
    const std::string root = FolderRoot(address);
    // A longer address than its root has at least two characters, so the subtraction below cannot
    // wrap around.
    if (root.empty() || address.size() <= root.size())
        return std::nullopt;
    // The search starts before the closing delimiter: "/a/b/" is searched from the 'b' backwards,
    // finds the '/' after "a" and gives "/a/".
    const size_t cut = address.rfind(delimiterOf(address), address.size() - 2);
    if (cut == std::string_view::npos || cut + 1 < root.size())
        return root;
    return std::string(address.substr(0, cut + 1));
}

// Gives an empty text when both folders are the same or `deeper` does not lie under `shown`.
std::string ChildOnTheWay(std::string_view shown, std::string_view deeper) {
    if (!deeper.starts_with(shown))
        return {};
    const std::string_view rest = deeper.substr(shown.size());
    return std::string(rest.substr(0, rest.find(delimiterOf(deeper))));
}

std::vector<int> ExplorerItemRows(const StringGrid& sg, std::string_view address, const ExplorerItem& item) {
    std::vector<int> rows;
    if (item.kind != ExplorerItemKind::File) {
        // The grid must hold still during the visit, so the rows are only collected here and left
        // to the caller to act on.
        forEachRowUnder(sg, ExplorerItemFolder(address, item), [&rows](int row) { rows.push_back(row); });
        return rows;
    }
    for (int row = 1; row < sg.rowCount(); ++row)
        if (sg.cellView(ccFilePath, row) == address && sg.cellView(ccFileName, row) == item.caption) {
            rows.push_back(row);
            break;
        }
    return rows;
}

// Rows are not made unique: items that resolve to the same row list it again.
std::vector<int> ExplorerSelectionRows(const StringGrid& sg, std::string_view address,
                                       const std::vector<ExplorerItem>& items) {
    std::vector<int> rows;
    for (const ExplorerItem& item : items) {
        const std::vector<int> itemRows = ExplorerItemRows(sg, address, item);
        rows.insert(rows.end(), itemRows.begin(), itemRows.end());
    }
    return rows;
}

std::vector<std::string> ExplorerSelectionEntries(const StringGrid& sg, bool filtered,
                                                  std::string_view address,
                                                  const std::vector<ExplorerItem>& items, bool rowForm) {
    std::vector<std::string> entries;
    for (int row : ExplorerSelectionRows(sg, address, items)) {
        // Joined without a delimiter because the folder text already ends with one, as in
        // "/m/a.mp3|5" for row 5.
        std::string entry = sg.cell(ccFilePath, row) + sg.cell(ccFileName, row);
        if (rowForm)
            entry += "|" + (filtered ? sg.cell(ccMasterRow, row) : std::to_string(row));
        entries.push_back(std::move(entry));
    }
    return entries;
}

int RemoveExplorerItemRows(StringGrid& sg, StringGrid& sgtmp, bool filtered, std::string_view address,
                           const std::vector<ExplorerItem>& items) {
    // A set, because a row reached through two items may be removed only once; a second removal
    // would hit the row that has moved up into its place.
    std::set<int> rows;
    for (const ExplorerItem& item : items)
        for (int row : ExplorerItemRows(sg, address, item)) rows.insert(row);
    int removed = 0;
    // From the bottom up, so the rows still to go keep their numbers.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if (filtered) {
            // A row without a valid master link stays; the others go.
            if (RemoveFilteredCatalogRow(sg, sgtmp, *row))
                ++removed;
        } else {
            RemovePairedRow(sg, sgtmp, *row);
            ++removed;
        }
    }
    return removed;
}

}  // namespace sv
