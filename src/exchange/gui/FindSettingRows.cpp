/*
 * Hands the find window to the settings registry in three calls, where frmFind and sg repeat the
 * names given in its constructor.
 */
#include "exchange/gui/FindSettingRows.h"

#include "exchange/gui/Find.h"
#include "settings/gui/SettingsRegistry.h"

namespace sv {

void RegisterFindSettings(TfrmFind& window) {
    RegisterSettingsBlock(window, "frmFind", Setting::FindCount, StartupStep::FindAndScan, 1);
    RegisterWindowPosition({&window, "Find", FirstRunWindow::Find, {}});
    RegisterGrid(window, "sg", 7, NoStyleSearchBar | SearchResults, ColumnWidthGrid::Find);
}

}  // namespace sv
