/*
 * Resolves a link text to a grid row, by number alone or also by the file the row still holds, and
 * writes one cell to both the view and the master.
 */
#include "catalog/CatalogLink.h"

#include <charconv>

#include "catalog/CatalogColumn.h"
#include "catalog/ChangedMark.h"

namespace sv {

std::optional<int> LinkedCatalogRow(std::string_view text, const platform::StringGrid& view) {
    int row = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), row);
    // The number must use up the whole text: "12" can pass, "12a" cannot. Row 0 is the header and
    // is refused.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || row < 1 ||
        row >= view.rowCount())
        return std::nullopt;
    return row;
}

std::optional<int> LinkedCatalogRow(std::string_view text, const platform::StringGrid& view,
                                    std::string_view path) {
    const std::optional<int> row = LinkedCatalogRow(text, view);
    if (!row)
        return std::nullopt;
    const std::string_view folder = view.cellView(ccFilePath, *row);
    const std::string_view name = view.cellView(ccFileName, *row);
    // Equal lengths make the prefix and the suffix meet exactly, so the path is compared without
    // joining folder and name.
    if (path.size() != folder.size() + name.size() || !path.starts_with(folder) || !path.ends_with(name))
        return std::nullopt;
    return row;
}

void SetLinkedCatalogCell(platform::StringGrid& view, platform::StringGrid& master, int viewRow, int column,
                          std::string_view text, bool filtered) {
    view.setCell(column, viewRow, text);
    // Unfiltered, the row numbers agree, but a row past the master's end is written to the view
    // only.
    const std::optional<int> masterRow =
        filtered ? MasterRowOf(view, viewRow, master)
                 : (viewRow < master.rowCount() ? std::optional<int>(viewRow) : std::nullopt);
    if (masterRow)
        master.setCell(column, *masterRow, text);
}

}  // namespace sv
