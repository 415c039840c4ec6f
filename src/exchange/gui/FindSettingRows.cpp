#include "exchange/gui/FindSettingRows.h"

#include "exchange/gui/Find.h"
#include "settings/gui/SettingsRegistry.h"

namespace sv {

void RegisterFindSettings(TfrmFind& window) {
    // Written after the visible columns, before the duplicate finder.
    RegisterSettingsBlock(window, "frmFind", 80, StartupStep::FindAndScan, 1);
    RegisterWindowPosition({&window, "Find", FirstRunWindow::Find, {}});
    RegisterGrid(window, "sg", 7, NoStyleSearchBar | SearchResults, ColumnWidthGrid::Find);
}

}  // namespace sv
