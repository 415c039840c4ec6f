/*
 * Turns a link text into a catalog row, and writes a cell to a view grid and to its master.
 */
#include "tagedit/CatalogLink.h"

#include <charconv>

#include "catalog/ChangedMark.h"

namespace sv {

std::optional<int> LinkedCatalogRow(std::string_view text, const platform::StringGrid& view) {
    int row = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), row);
    // With 13 rows, "12" gives 12, while "0", "13" and "12a" give none.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || row < 1 ||
        row >= view.rowCount())
        return std::nullopt;
    return row;
}

void SetLinkedCatalogCell(platform::StringGrid& view, platform::StringGrid& master, int viewRow, int column,
                          std::string_view text, bool filtered) {
    view.setCell(column, viewRow, text);
    // Unfiltered, both grids share row numbers. Filtered, the master row is looked up, and the
    // view keeps its new text even when none is found.
    const std::optional<int> masterRow =
        filtered ? MasterRowOf(view, viewRow, master)
                 : (viewRow < master.rowCount() ? std::optional<int>(viewRow) : std::nullopt);
    if (masterRow)
        master.setCell(column, *masterRow, text);
}

}  // namespace sv
