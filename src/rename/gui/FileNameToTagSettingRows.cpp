/*
 * Enters one window in the settings registry: its settings block, its window position and its two
 * grids, each under a fixed key string.
 */
#include "rename/gui/FileNameToTagSettingRows.h"

#include "rename/gui/FileNameToTag.h"
#include "settings/gui/SettingsRegistry.h"

namespace sv {

void RegisterFileNameToTagSettings(TfrmFNameTag& window) {
    RegisterSettingsBlock(window, "frmFNameTag", Setting::FNameTagDelSpacesAuto, StartupStep::WindowOptions,
                          5);
    RegisterWindowPosition({&window, "FNameTag", FirstRunWindow::FNameTag, {}});
    RegisterGrid(window, "sg1", 3);
    RegisterGrid(window, "sg2", 4);
}

}  // namespace sv
