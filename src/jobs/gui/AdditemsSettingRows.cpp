#include "jobs/gui/AdditemsSettingRows.h"

#include "jobs/gui/Additems.h"
#include "settings/gui/SettingsRegistry.h"

namespace sv {

void RegisterAdditemsSettings(TfrmAddItems& window) {
    // Written after the new-catalog window, before Remove Spaces.
    RegisterSettingsBlock(window, "frmAddItems", 110, StartupStep::FindAndScan, 5);
}

}  // namespace sv
