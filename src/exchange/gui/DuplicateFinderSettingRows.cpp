/*
 * Runs three registrations on the window passed in, which must therefore already exist; the block
 * is filed under "frmDupFinder", the position under "DupFinder".
 */
#include "exchange/gui/DuplicateFinderSettingRows.h"

#include "exchange/gui/DuplicateFinder.h"
#include "settings/gui/SettingsRegistry.h"

namespace sv {

void RegisterDuplicateFinderSettings(TfrmDupFinder& window) {
    RegisterSettingsBlock(window, "frmDupFinder", Setting::DupFinderArtist, StartupStep::FindAndScan, 2);
    RegisterWindowPosition({&window, "DupFinder", FirstRunWindow::DupFinder, {}});
    RegisterGrid(window, "sg", 9, NoBands | SearchResults, ColumnWidthGrid::DupFinder);
}

}  // namespace sv
