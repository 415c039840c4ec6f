/*
 * Registers the add-items window's settings block under "frmAddItems", in the FindAndScan step of
 * start-up.
 */
#include "jobs/gui/AddItemsWindowSettingRows.h"

#include "jobs/gui/AddItemsWindow.h"
#include "settings/gui/SettingsRegistry.h"

namespace sv {

void RegisterAddItemsSettings(TfrmAddItems& window) {
    RegisterSettingsBlock(window, "frmAddItems", Setting::AddItemsAddToEnd, StartupStep::FindAndScan, 5);
}

}  // namespace sv
