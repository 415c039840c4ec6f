#include "catalog/gui/FilterSettingRows.h"

#include "catalog/gui/Filter.h"
#include "settings/gui/SettingsRegistry.h"

namespace sv {

void RegisterFilterSettings(TfrmFilter& window) {
    RegisterSettingsBlock(window, "frmFilter", Setting::ColorHGEnabled, StartupStep::WindowOptions, 8);
    // The start-up catalog was loaded before the colour switch was known.
    RegisterStartupEnd(&window, [] { ApplyColorHighlighting(true, true); });
}

}  // namespace sv
