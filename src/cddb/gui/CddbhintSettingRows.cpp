/*
 * Ties the hint window's cbDontShow check box to Setting::CDDBShowHint through a callback that
 * holds the window by reference.
 */
#include "cddb/gui/CddbhintSettingRows.h"

#include <QCheckBox>

#include "cddb/gui/Cddbhint.h"
#include "settings/gui/SettingsRegistry.h"

namespace sv {

void RegisterCddbhintSettings(TfrmCDDBHint& window) {
    RegisterSettingRows(&window, Setting::CDDBShowHint, [&window](SettingsBindings& bindings) {
        bindings.bindCheck(StartupStep::WindowOptions, 1, Setting::CDDBShowHint, window.cbDontShow);
    });
}

}  // namespace sv
