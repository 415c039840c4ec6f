/*
 * Registers the settings block of this window under "frmAddItems", in the FindAndScan start-up
 * step.
 */
#include "jobs/gui/AdditemsSettingRows.h"

#include "jobs/gui/Additems.h"
#include "settings/gui/SettingsRegistry.h"

namespace sv {

void RegisterAdditemsSettings(TfrmAddItems& window) {
    RegisterSettingsBlock(window, "frmAddItems", Setting::AddItemsAddToEnd, StartupStep::FindAndScan, 5);
}

}  // namespace sv
