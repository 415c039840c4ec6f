/*
 * Carries column widths between a grid and its settings section. Reading replaces the grid's
 * widths only where the store has usable ones, and writing is skipped while the view does not
 * report its widths as kept.
 */
#include "settings/gui/ColumnWidthSettings.h"

#include <vector>

#include "platform/gui/GridView.h"
#include "settings/SettingsStore.h"
#include "settings/gui/PaneSizes.h"

namespace sv {
namespace {

// Every column by its index, hidden ones too, so hiding a column never moves
// another's width.
std::vector<int> WidthsOf(const platform::StringGrid& grid) {
    std::vector<int> widths;
    for (int col = 0; col < grid.colCount(); ++col) widths.push_back(grid.columnWidth(col));
    return widths;
}

}  // namespace

void ReadStoredColumnWidths(const SettingsStore& store, platform::GridView& view, ColumnWidthGrid section) {
    const std::string_view name = columnWidthSection(section);
    if (!store.KeyExists(name))
        return;
    platform::StringGrid& grid = view.grid();
    // The present widths go in as defaults, so a column without a usable stored width keeps its
    // own, and the result has an entry for each column the loop below visits.
    const std::vector<int> widths = store.readColumnWidths(name, WidthsOf(grid), CurrentDesktop());
    view.keepColumnWidths();
    platform::GridUpdate update(grid);
    for (int col = 0; col < grid.colCount(); ++col)
        grid.setColumnWidth(col, widths[static_cast<size_t>(col)]);
}

void WriteStoredColumnWidths(SettingsStore& store, const platform::GridView& view, ColumnWidthGrid section) {
    if (view.columnWidthsKept())
        store.writeColumnWidths(columnWidthSection(section), WidthsOf(view.grid()));
}

}  // namespace sv
