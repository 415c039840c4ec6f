/*
 * Reads and sets column visibility as a list of flags indexed by real column, tolerating a grid
 * and a list of different lengths.
 */
#include "catalog/ShownColumns.h"

#include "settings/SettingsSchema.h"

namespace sv {

static_assert(CatalogColumnsInChooser == CatalogUserColumnCount,
              "the stored choice has one entry per column the chooser lists");

std::vector<bool> ShownCatalogColumns(const platform::StringGrid& sg) {
    std::vector<bool> shown(CatalogUserColumnCount);
    // Columns the grid lacks are reported as not shown.
    for (int col = 0; col < CatalogUserColumnCount; ++col)
        shown[static_cast<std::size_t>(col)] = col < sg.colCount() && !sg.isColumnHidden(col);
    return shown;
}

void ApplyColumnChoice(platform::StringGrid& sg, const std::vector<bool>& shown) {
    platform::GridUpdate update(sg);
    // Columns past the end of a shorter list keep their present state.
    for (int col = 0; col < static_cast<int>(shown.size()) && col < sg.colCount(); ++col)
        sg.setColumnHidden(col, !shown[static_cast<std::size_t>(col)]);
}

}  // namespace sv
