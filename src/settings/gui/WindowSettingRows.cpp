#include "settings/gui/WindowSettingRows.h"

#include <QWidget>

#include <vector>

#include "platform/gui/GridView.h"
#include "platform/gui/MainWindowServices.h"
#include "settings/gui/GridSettings.h"
#include "settings/gui/PaneSizes.h"
#include "settings/gui/SettingsRegistry.h"

namespace sv {

using S = StartupStep;

void BindColumnWidths(SettingsBindings& bindings) {
    // Every column by its index, hidden ones too, so hiding a column never
    // moves another's width. The tag editor and the renaming windows keep
    // theirs in their own blocks.
    std::vector<std::pair<platform::GridView*, ColumnWidthGrid>> grids;
    if (HasMainWindowServices())
        grids.emplace_back(&MainWindow().CatalogGridView(), ColumnWidthGrid::Catalog);
    for (const GridEntry& entry : RegisteredGrids())
        if (entry.columnWidths)
            grids.emplace_back(entry.grid, *entry.columnWidths);
    for (const auto& [view, grid] : grids) {
        const std::string_view section = columnWidthSection(grid);
        const bool catalog = grid == ColumnWidthGrid::Catalog;
        bindings.add({view->window()->objectName().toStdString() + "." + view->objectName().toStdString(),
                      S::ColumnWidthsAndLook,
                      1,
                      [view = view, section, catalog](const SettingsStore& store) {
                          platform::StringGrid& grid = view->grid();
                          // A catalog opened at start-up brings the widths it was saved with.
                          if (!store.KeyExists(section) || (catalog && grid.rowCount() != 2))
                              return;
                          std::vector<int> widths;
                          for (int col = 0; col < grid.colCount(); ++col)
                              widths.push_back(grid.columnWidth(col));
                          widths = store.readColumnWidths(section, widths, CurrentDesktop());
                          for (int col = 0; col < grid.colCount(); ++col)
                              grid.setColumnWidth(col, widths[static_cast<size_t>(col)]);
                      },
                      [view = view, section](SettingsStore& store) {
                          const platform::StringGrid& grid = view->grid();
                          std::vector<int> widths;
                          for (int col = 0; col < grid.colCount(); ++col)
                              widths.push_back(grid.columnWidth(col));
                          store.writeColumnWidths(section, widths);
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
