#pragma once
// The catalog explorer's folders and files, derived from the view's rows each
// time a folder is shown: no data of its own, one pass over the rows per view.
// Folder paths are compared exactly, letter case included: two folders whose
// names differ only in case are two folders here, as on the disk.
//
// Paths of this system begin with "/"; a catalog made where folders begin with
// a drive letter ("C:\Music\") keeps those paths, each drive its own root.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/StringGrid.h"

namespace sv {

enum class ExplorerItemKind { Drive, Folder, File };

struct ExplorerItem {
    ExplorerItemKind kind = ExplorerItemKind::File;
    std::string caption;
    friend bool operator==(const ExplorerItem&, const ExplorerItem&) = default;
};

// The root a folder lies under: "/" or a drive root such as "C:\"; empty for
// a text that is neither.
std::string FolderRoot(std::string_view folder);

// What a folder address shows: its sub-folders (sorted, each once), then the
// files lying in it, in row order.
std::vector<ExplorerItem> ListExplorerFolder(const platform::StringGrid& sg, std::string_view address);

struct ExplorerRootView {
    // Empty when the catalog spans several roots: the root caption stands there.
    std::string address;
    std::vector<ExplorerItem> items;
};

// The first view of the pane: one item per root when the rows lie under
// several roots, else the one root's folder view. Nothing for an empty catalog.
std::optional<ExplorerRootView> BuildExplorerRoot(const platform::StringGrid& sg);

// Whether the rows lie under more than one root (the root view lists them).
bool CatalogSpansSeveralRoots(const platform::StringGrid& sg);

// The folder an item opens: address, caption and the delimiter; a root item's root.
std::string ExplorerItemFolder(std::string_view address, const ExplorerItem& item);

// The folder above `address`; nothing at a root.
std::optional<std::string> ParentFolder(std::string_view address);

// The child of `shown` on the way to `deeper` ("/a/" and "/a/b/c/" give "b").
std::string ChildOnTheWay(std::string_view shown, std::string_view deeper);

// The rows an item stands for, in row order: every row under a folder or root
// item, the first row of a file item.
std::vector<int> ExplorerItemRows(const platform::StringGrid& sg, std::string_view address,
                                  const ExplorerItem& item);

// The view rows of the items, item after item, each item's rows in row order:
// the rows the file commands act on while the explorer page is showing.
std::vector<int> ExplorerSelectionRows(const platform::StringGrid& sg, std::string_view address,
                                       const std::vector<ExplorerItem>& items);

// One entry per row of the items: folder and name, and in the row form "|" and
// the row in the grid that holds every row (the ccMasterRow value while filtered).
std::vector<std::string> ExplorerSelectionEntries(const platform::StringGrid& sg, bool filtered,
                                                  std::string_view address,
                                                  const std::vector<ExplorerItem>& items, bool rowForm);

// Removes the rows of the items from the view and, through the links of a
// filtered view, from the master. Returns how many rows went.
int RemoveExplorerItemRows(platform::StringGrid& sg, platform::StringGrid& sgtmp, bool filtered,
                           std::string_view address, const std::vector<ExplorerItem>& items);

}  // namespace sv
