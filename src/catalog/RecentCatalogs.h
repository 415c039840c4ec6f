#pragma once
// The list of recently used catalogs behind the two "Open Recent" menus, and
// its place in the settings: section "Recent" holds one value per catalog,
// named by its path, with its position as data.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "settings/SettingsStore.h"

namespace sv {

inline constexpr std::size_t MaxRecentCatalogs = 9;
// Each menu has this many items; a longer list read from the settings shows
// only its first entries.
inline constexpr int RecentMenuItemCount = 10;
// Passed instead of a path: redraw the menus without changing the list.
inline constexpr char RecentMenusOnly[] = "0";

// Moves `path` to the top, dropping the oldest beyond nine. Paths are
// compared exactly: on this platform file names are case-sensitive.
void AddRecentCatalog(std::vector<std::string>& recent, const std::string& path);

struct RecentItemLook {
    std::string caption;
    bool enabled = true;
    bool bold = false;
    // A missing file keeps the hint the item had.
    bool setHint = true;
};

// Item `index` of the menus for `entry`; `current` is the path the menus were
// redrawn for, or RecentMenusOnly (then the top entry is the bold one).
RecentItemLook DescribeRecentItem(const std::string& entry, std::size_t index, const std::string& current,
                                  bool exists);

// The stored list, in the store's order; empty when "SaveRecent" is off.
std::vector<std::string> ReadRecentCatalogs(const SettingsStore& store);

// At close: the list (without catalogs that are gone) and the catalog to
// reopen, "General"/"Recent": the open catalog, else the file last chosen in
// the open dialog; unchanged when both are empty.
void StoreRecentCatalogs(SettingsStore& store, const std::vector<std::string>& recent,
                         const std::string& openCatalog, const std::string& lastOpenedFile,
                         const std::function<bool(const std::string&)>& exists);

}  // namespace sv
