#include "catalog/RowRemoval.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "catalog/CatalogColumn.h"
#include "catalog/CatalogGrid.h"

namespace sv {

namespace {

// -1 when the cell holds no number.
int MasterRowOf(const platform::StringGrid& sg, int row) {
    const std::string_view text = sg.cellView(ccMasterRow, row);
    int value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0)
        return -1;
    return value;
}

}  // namespace

RowSpan SelectedRowSpan(const platform::StringGrid& grid) {
    const platform::GridRect selection = grid.selection();
    const int count = selection.bottom - selection.top + 1;
    return {selection.top, count < 1 ? 1 : count};
}

bool RemoveFilteredCatalogRow(platform::StringGrid& sg, platform::StringGrid& sgtmp, int row) {
    if (row < 1 || row >= sg.rowCount())
        return false;
    const int master = MasterRowOf(sg, row);
    // Row 0 of the master is its header row, never a link target.
    if (master < 1 || master >= sgtmp.rowCount())
        return false;
    sgtmp.removeRows(master, 1);
    sg.removeRows(row, 1);
    // One change notice for the whole renumbering, not one per link.
    const platform::GridUpdate update(sg);
    for (int r = 1; r < sg.rowCount(); ++r) {
        const int link = MasterRowOf(sg, r);
        if (link > master)
            sg.setCell(ccMasterRow, r, std::to_string(link - 1));
    }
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
            if (const int master = MasterRowOf(sg, row); master >= 1 && master < sgtmp.rowCount())
                masters.push_back(master);
        std::sort(masters.begin(), masters.end());
        masters.erase(std::unique(masters.begin(), masters.end()), masters.end());
        sgtmp.removeRowSet(masters);
        sg.removeRowSet(std::move(rows));
        const platform::GridUpdate update(sg);
        for (int r = 1; r < sg.rowCount(); ++r) {
            const int link = MasterRowOf(sg, r);
            const auto above = std::lower_bound(masters.begin(), masters.end(), link) - masters.begin();
            if (link >= 1 && above > 0)
                sg.setCell(ccMasterRow, r, std::to_string(link - above));
        }
    }
    EnsureEmptyCatalogRow(sg);
}

void RemovePairedRow(platform::StringGrid& first, platform::StringGrid& second, int row) {
    first.removeRows(row, 1);
    second.removeRows(row, 1);
}

}  // namespace sv
