/*
 * Enters the trim-spaces window in the settings registry as one block; its controls must already
 * exist.
 */
#include "texttools/gui/TrimSpacesSettingRows.h"

#include "settings/gui/SettingsRegistry.h"
#include "texttools/gui/TrimSpaces.h"

namespace sv {

void RegisterTrimSpacesSettings(TfrmDelSpaces& window) {
    RegisterSettingsBlock(window, "frmDelSpaces", Setting::DelSpacesBetweenWords, StartupStep::FindAndScan,
                          6);
}

}  // namespace sv
