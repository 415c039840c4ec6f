#include "catalog/RowRemoval.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "catalog/CatalogColumn.h"
#include "catalog/CatalogGrid.h"
#include "catalog/ChangedMark.h"

namespace sv {

namespace {

// Removes the master rows `masters` (ascending, no repeats) and moves the
// links of the view rows that stay down past them.
void RemoveMasterRows(platform::StringGrid& sg, platform::StringGrid& sgtmp, std::vector<int> masters) {
    {
        // One change notice for the whole renumbering, not one per link. The
        // links are read while the master still has the rows they may name.
        const platform::GridUpdate update(sg);
        for (int r = 1; r < sg.rowCount(); ++r) {
            const std::optional<int> link = MasterRowOf(sg, r, sgtmp);
            if (!link)
                continue;
            const auto above = std::lower_bound(masters.begin(), masters.end(), *link) - masters.begin();
            if (above > 0)
                sg.setCell(ccMasterRow, r, std::to_string(*link - above));
        }
    }
    sgtmp.removeRowSet(std::move(masters));
}

}  // namespace

bool RemoveFilteredCatalogRow(platform::StringGrid& sg, platform::StringGrid& sgtmp, int row) {
    if (row < 1 || row >= sg.rowCount())
        return false;
    const std::optional<int> master = MasterRowOf(sg, row, sgtmp);
    if (!master)
        return false;
    sg.removeRows(row, 1);
    RemoveMasterRows(sg, sgtmp, {*master});
    return true;
}

void RemoveCatalogViewRows(platform::StringGrid& sg, platform::StringGrid& sgtmp, bool filtered,
                           std::vector<int> rows) {
    std::erase_if(rows, [&](int r) { return r < 1 || r >= sg.rowCount(); });
    if (!filtered) {
        const bool mirrored = sgtmp.rowCount() == sg.rowCount();
        sg.removeRowSet(rows);
        if (mirrored)
            sgtmp.removeRowSet(std::move(rows));
        else
            CopyCatalogToMaster(sg, sgtmp);
    } else {
        std::vector<int> masters;
        for (int row : rows)
            if (const std::optional<int> master = MasterRowOf(sg, row, sgtmp))
                masters.push_back(*master);
        std::sort(masters.begin(), masters.end());
        masters.erase(std::unique(masters.begin(), masters.end()), masters.end());
        sg.removeRowSet(std::move(rows));
        RemoveMasterRows(sg, sgtmp, std::move(masters));
    }
    EnsureEmptyCatalogRow(sg);
}

void RemovePairedRow(platform::StringGrid& first, platform::StringGrid& second, int row) {
    first.removeRows(row, 1);
    second.removeRows(row, 1);
}

}  // namespace sv
