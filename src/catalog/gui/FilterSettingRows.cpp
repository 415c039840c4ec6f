#include "catalog/gui/FilterSettingRows.h"

#include "catalog/gui/Filter.h"
#include "settings/gui/SettingsRegistry.h"

namespace sv {

void RegisterFilterSettings(TfrmFilter& window) {
    // Written after the CD database, before the renaming windows.
    RegisterSettingsBlock(window, "frmFilter", 20, StartupStep::WindowOptions, 8);
    // The start-up catalog was loaded before the colour switch was known.
    RegisterStartupEnd(&window, [] { ApplyColorHighlighting(true, true); });
}

}  // namespace sv
