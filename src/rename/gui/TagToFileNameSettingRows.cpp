/*
 * Ties one window's options to the shared settings. On load the window reads the store first, and
 * the two status colours it read are then published as options; on save the window writes itself.
 * Later changes to a colour option flow back into the window through subscriptions, while the
 * highlighting option is bound to its check box.
 */
#include "rename/gui/TagToFileNameSettingRows.h"

#include <QCheckBox>

#include "rename/gui/TagToFileName.h"
#include "settings/OptionRecords.h"
#include "settings/gui/OptionFollow.h"
#include "settings/gui/SettingsRegistry.h"

namespace sv {

void RegisterTagToFileNameSettings(TfrmTagFName& window) {
    RegisterSettingRows(&window, Setting::TagFNameDelSpacesAuto, [&window](SettingsBindings& bindings) {
        bindings.add(
            {"frmTagFName",
             StartupStep::WindowOptions,
             4,
             [&window](const SettingsStore& store) {
                 window.ReadSettings(store);
                 // The colours the window read are the ones the options window shows.
                 IntegerOption(Setting::TagFNameChSuccessful)
                     .set(static_cast<int32_t>(window.Colors().success));
                 IntegerOption(Setting::TagFNameChError).set(static_cast<int32_t>(window.Colors().error));
             },
             [&window](SettingsStore& store) { window.WriteSettings(store); },
             {}});
    });
    RegisterWindowPosition({&window, "TagFName", FirstRunWindow::TagFName, {}});
    RegisterGrid(window, "sg", 5);
    RegisterGrid(window, "sgTmp", 6, NoStyleActiveRow);

    FollowOption(window.cbShowColor, BoolOption(Setting::TagFNameColorHightlighting));
    for (auto [setting, colour] : {std::pair{Setting::TagFNameChSuccessful, &RenameColors::success},
                                   std::pair{Setting::TagFNameChError, &RenameColors::error}})
        Subscribe<int32_t>(&window, IntegerOption(setting), [&window, colour = colour](int32_t value) {
            // One colour changes per call: the pair is copied, the member that the captured
            // pointer selects is replaced, and the whole is set again, so the other colour keeps
            // its current value.
            RenameColors colors = window.Colors();
            colors.*colour = static_cast<platform::GridColor>(value);
            window.SetColors(colors);
        });
}

}  // namespace sv
