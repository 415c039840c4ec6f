#include "texttools/gui/RemovespacesSettingRows.h"

#include "settings/gui/SettingsRegistry.h"
#include "texttools/gui/Removespaces.h"

namespace sv {

void RegisterRemovespacesSettings(TfrmDelSpaces& window) {
    // Written after Add Items, before symbol replacement.
    RegisterSettingsBlock(window, "frmDelSpaces", 120, StartupStep::FindAndScan, 6);
}

}  // namespace sv
