/*
 * Carries rows of the catalog view over into the master grid, with or without the changed mark.
 * Both public copies go through ForViewRows, which limits the range to data rows and finds the
 * master row for each; CopyRow then transfers the cells.
 */
#include "catalog/ChangedMark.h"

#include <algorithm>
#include <optional>

#include "catalog/CatalogColumn.h"
#include "catalog/CatalogLink.h"

namespace sv {

std::optional<int> MasterRowOf(const platform::StringGrid& sg, int row, const platform::StringGrid& sgtmp) {
    return LinkedCatalogRow(sg.cellView(ccMasterRow, row), sgtmp);
}

namespace {

// Rows `top` to `bottom` of the view with the master row each goes to.
template <typename Visit>
void ForViewRows(const platform::StringGrid& sg, const platform::StringGrid& sgtmp, int top, int bottom,
                 bool filtered, Visit&& visit) {
    // Row 0 holds the headers. A range that is empty after clamping visits nothing.
    top = std::max(top, 1);
    bottom = std::min(bottom, sg.rowCount() - 1);
    for (int row = top; row <= bottom; ++row) {
        const std::optional<int> masterRow = filtered ? MasterRowOf(sg, row, sgtmp) : std::optional<int>(row);
        if (masterRow)
            visit(row, *masterRow);
    }
}

// Only the columns ccArtist to ccChanged are copied, the mark included.
void CopyRow(const platform::StringGrid& sg, int row, platform::StringGrid& sgtmp, int masterRow) {
    for (int col = ccArtist; col <= ccChanged; ++col) sgtmp.setCell(col, masterRow, sg.cellView(col, row));
}

}  // namespace

void MarkChangedRows(platform::StringGrid& sg, platform::StringGrid& sgtmp, int top, int bottom,
                     bool filtered) {
    ForViewRows(sg, sgtmp, top, bottom, filtered, [&](int row, int masterRow) {
        // The mark must be set before the copy, or the master row would miss it.
        sg.setCell(ccChanged, row, ChangedMark);
        CopyRow(sg, row, sgtmp, masterRow);
    });
}

void CopyViewRowsToMaster(const platform::StringGrid& sg, platform::StringGrid& sgtmp, int top, int bottom,
                          bool filtered) {
    ForViewRows(sg, sgtmp, top, bottom, filtered,
                [&](int row, int masterRow) { CopyRow(sg, row, sgtmp, masterRow); });
}

}  // namespace sv
