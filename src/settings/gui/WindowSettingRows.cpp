/*
 * Builds the settings rows that load and save grid column widths and the grid look. Each row
 * carries a pair of lambdas, one reading from the store and one writing to it, so binding itself
 * transfers no settings. BindWindowSettings adds the registered rows before the column widths,
 * while the grid look has an entry point of its own.
 */
#include "settings/gui/WindowSettingRows.h"

#include <QWidget>

#include <vector>

#include "platform/gui/GridView.h"
#include "platform/gui/MainWindowServices.h"
#include "settings/SettingsStore.h"
#include "settings/gui/ColumnWidthSettings.h"
#include "settings/gui/GridSettings.h"
#include "settings/gui/SettingsRegistry.h"

namespace sv {

using S = StartupStep;

void BindColumnWidths(SettingsBindings& bindings) {
    // The tag editor and the renaming windows keep theirs in their own blocks.
    std::vector<std::pair<platform::GridView*, ColumnWidthGrid>> grids;
    // Bound before the main window services exist, the catalog grid gets no row here.
    if (HasMainWindowServices())
        grids.emplace_back(&MainWindow().CatalogGridView(), ColumnWidthGrid::Catalog);
    for (const GridEntry& entry : RegisteredGrids())
        if (entry.columnWidths)
            grids.emplace_back(entry.grid, *entry.columnWidths);
    for (const auto& [view, section] : grids) {
        const bool catalog = section == ColumnWidthGrid::Catalog;
        // The lambdas copy the view pointer, not the grid, so each grid must outlive the bindings.
        // Writing has no counterpart to the row count condition of reading.
        bindings.add({view->window()->objectName().toStdString() + "." + view->objectName().toStdString(),
                      S::ColumnWidthsAndLook,
                      1,
                      [view = view, section = section, catalog](const SettingsStore& store) {
                          // A catalog opened at start-up brings the widths it was saved with.
                          if (!catalog || view->grid().rowCount() == 2)
                              ReadStoredColumnWidths(store, *view, section);
                      },
                      [view = view, section = section](SettingsStore& store) {
                          WriteStoredColumnWidths(store, *view, section);
                      },
                      {}});
    }
}

void BindGridLook(SettingsBindings& bindings) {
    bindings.add(
        {"grid look",
         S::WindowOptions,
         9,
         [](const SettingsStore& store) { CurrentGridLook() = readGridAppearance(store, CurrentGridLook()); },
         [](SettingsStore& store) { writeGridAppearance(store, CurrentGridLook()); },
         {}});
}

void BindWindowSettings(SettingsBindings& bindings) {
    BindRegisteredRows(bindings);
    BindColumnWidths(bindings);
}

}  // namespace sv
