#include "exchange/gui/FindSettingRows.h"

#include "exchange/gui/Find.h"
#include "settings/gui/SettingsRegistry.h"

namespace sv {

void RegisterFindSettings(TfrmFind& window) {
    // Written after the visible columns, before the duplicate finder.
    RegisterSettingRows(&window, 80, [&window](SettingsBindings& bindings) {
        bindings.add({"frmFind",
                      StartupStep::FindAndScan,
                      1,
                      [&window](const SettingsStore& store) { window.ReadSettings(store); },
                      [&window](SettingsStore& store) { window.StoreSettings(store); },
                      {}});
    });
    RegisterWindowPosition({&window, "Find", FirstRunWindow::Find, {}});
    RegisterGrid(window, "sg", 7, NoStyleSearchBar | SearchResults, ColumnWidthGrid::Find);
}

}  // namespace sv
