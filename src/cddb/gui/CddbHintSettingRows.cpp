/*
 * Binds the hint's checkbox to its stored setting; a ticked box makes OpenCddbDialog skip the
 * hint, whatever the setting's name suggests.
 */
#include "cddb/gui/CddbHintSettingRows.h"

#include <QCheckBox>

#include "cddb/gui/CddbHint.h"
#include "settings/gui/SettingsRegistry.h"

namespace sv {

void RegisterCddbHintSettings(TfrmCDDBHint& window) {
    RegisterSettingRows(&window, Setting::CDDBShowHint, [&window](SettingsBindings& bindings) {
        bindings.bindCheck(StartupStep::WindowOptions, 1, Setting::CDDBShowHint, window.cbDontShow);
    });
}

}  // namespace sv
