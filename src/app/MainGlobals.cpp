/*
 * Puts the settings store and the program-wide language, history, catalog, group and scan state
 * into their starting condition, and at the end drops the store and empties the language and
 * history lists.
 */
#include "app/MainGlobals.h"

#include "catalog/CatalogState.h"
#include "catalog/Groups.h"
#include "jobs/NewCatalogScan.h"
#include "lang/GlobalTexts.h"
#include "lang/Lang.h"

namespace sv {

void InitMainUnit(const std::string& appFolder, const std::string& settingsFile) {
    AppFolder = appFolder;
    DataFolder.clear();
    RegIni = std::make_unique<SettingsStore>(settingsFile);
    setLangIni(std::string(NoLanguageFile));
    ResetGlobalTexts();
    LanguageNames.clear();
    RecentCatalogs.clear();
    ExplorerHistory.clear();
    ResetCatalogState();
    GroupKindIndex = gkAll;
    GroupSearchIndex = -1;
    ScanStopped = false;
}

void FinalizeMainUnit() {
    // RegIni is null from here on, so no setting may be read through it afterwards.
    RegIni.reset();
    setLangIni(std::string(NoLanguageFile));
    LanguageNames.clear();
    RecentCatalogs.clear();
    ExplorerHistory.clear();
}

}  // namespace sv
