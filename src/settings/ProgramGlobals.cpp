/*
 * Defines the run-wide globals; all start empty, and RegIni is null until assigned.
 */
#include "settings/ProgramGlobals.h"

namespace sv {

std::string AppFolder;
std::string DataFolder;
std::unique_ptr<SettingsStore> RegIni;
std::vector<std::string> LanguageNames;
std::vector<std::string> RecentCatalogs;
std::vector<std::string> ExplorerHistory;

}  // namespace sv
