/*
 * Registers the autoreplace window's settings block, tied to its case-sensitivity setting, and its
 * grid; the window's constructor calls it once the list is filled.
 */
#include "texttools/gui/AutoreplaceListSettingRows.h"

#include "settings/gui/SettingsRegistry.h"
#include "texttools/gui/AutoreplaceList.h"

namespace sv {

void RegisterAutoreplaceListSettings(TfrmSymbReplace& window) {
    RegisterSettingsBlock(window, "frmSymbReplace", Setting::ReplaceSymbolsCaseSens,
                          StartupStep::SymbolReplacement, 0);
    RegisterGrid(window, "sg", 8, NoStyleSearchBar);
}

}  // namespace sv
