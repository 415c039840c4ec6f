/*
 * Registers the settings block of the trim-spaces window under its name, tied to its between-words
 * setting.
 */
#include "texttools/gui/RemovespacesSettingRows.h"

#include "settings/gui/SettingsRegistry.h"
#include "texttools/gui/Removespaces.h"

namespace sv {

void RegisterRemovespacesSettings(TfrmDelSpaces& window) {
    RegisterSettingsBlock(window, "frmDelSpaces", Setting::DelSpacesBetweenWords, StartupStep::FindAndScan,
                          6);
}

}  // namespace sv
