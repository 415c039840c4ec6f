/*
 * Registers a settings block and the grid "sg" for the replacement window it is given, under the
 * name "frmSymbReplace".
 */
#include "texttools/gui/SymbreplaceSettingRows.h"

#include "settings/gui/SettingsRegistry.h"
#include "texttools/gui/Symbreplace.h"

namespace sv {

void RegisterSymbreplaceSettings(TfrmSymbReplace& window) {
    RegisterSettingsBlock(window, "frmSymbReplace", Setting::ReplaceSymbolsCaseSens,
                          StartupStep::SymbolReplacement, 0);
    RegisterGrid(window, "sg", 8, NoStyleSearchBar);
}

}  // namespace sv
