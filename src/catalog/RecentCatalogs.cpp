/*
 * Keeps the recent list in order, words its menu items and carries it to and from the settings.
 */
#include "catalog/RecentCatalogs.h"

#include <algorithm>

#include "platform/Paths.h"
#include "settings/SettingsSchema.h"

namespace sv {

// Adding c to a, b, c gives c, a, b. `path` must not refer to an element of `recent`, since the
// erasure shifts those before the insertion.
void AddRecentCatalog(std::vector<std::string>& recent, const std::string& path) {
    std::erase(recent, path);
    recent.insert(recent.begin(), path);
    if (recent.size() > MaxRecentCatalogs)
        recent.resize(MaxRecentCatalogs);
}

RecentItemLook DescribeRecentItem(const std::string& entry, std::size_t index, const std::string& current,
                                  bool exists) {
    RecentItemLook look;
    look.bold = entry == current || (current == RecentMenusOnly && index == 0);
    if (exists) {
        look.caption = "[" + platform::extractFileName(entry) + "] - " + entry;
    } else {
        look.caption = "[Not Found] - " + entry;
        look.enabled = false;
        look.setHint = false;
    }
    return look;
}

std::vector<std::string> ReadRecentCatalogs(const SettingsStore& store) {
    if (!readSettingBool(store, Setting::GeneralSaveRecent))
        return {};
    return store.ReadSection(kRecentSection);
}

void StoreRecentCatalogs(SettingsStore& store, const std::vector<std::string>& recent,
                         const std::string& openCatalog, const std::string& lastOpenedFile,
                         const std::function<bool(const std::string&)>& exists) {
    if (readSettingBool(store, Setting::GeneralSaveRecent) && !recent.empty()) {
        // Erased first, or paths no longer listed would linger. An empty list leaves the stored
        // section alone.
        store.EraseSection(kRecentSection);
        // Positions are those in `recent`, so a missing file leaves a gap: 0, 2.
        for (std::size_t i = 0; i < recent.size(); ++i)
            if (exists(recent[i]))
                store.WriteString(kRecentSection, recent[i], std::to_string(i));
    }
    // Stored even when the recent list is not being saved.
    const std::string& reopen = openCatalog.empty() ? lastOpenedFile : openCatalog;
    if (!reopen.empty())
        writeSettingText(store, Setting::GeneralRecent, reopen);
}

}  // namespace sv
