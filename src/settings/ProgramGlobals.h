#pragma once
// The globals that exist before any window and live for the whole run.
#include <memory>
#include <string>
#include <vector>

#include "settings/SettingsStore.h"

namespace sv {

// The executable's folder, without a trailing delimiter.
extern std::string AppFolder;
// The per-user data folder with a trailing delimiter; set when the main window is made.
extern std::string DataFolder;
extern std::unique_ptr<SettingsStore> RegIni;
// Found while the main window is made, taken over by the options window.
extern std::vector<std::string> LanguageNames;
// Recent catalog paths, most recent first.
extern std::vector<std::string> RecentCatalogs;
extern std::vector<std::string> ExplorerHistory;

}  // namespace sv
