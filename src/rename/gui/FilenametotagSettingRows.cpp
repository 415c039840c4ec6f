#include "rename/gui/FilenametotagSettingRows.h"

#include "rename/gui/Filenametotag.h"
#include "settings/gui/SettingsRegistry.h"

namespace sv {

void RegisterFilenametotagSettings(TfrmFNameTag& window) {
    // Written after Tag to File Name, before the tag editor.
    RegisterSettingsBlock(window, "frmFNameTag", 40, StartupStep::WindowOptions, 5);
    RegisterWindowPosition({&window, "FNameTag", FirstRunWindow::FNameTag, {}});
    RegisterGrid(window, "sg1", 3);
    RegisterGrid(window, "sg2", 4);
}

}  // namespace sv
