#pragma once
// Rows of the windows that take catalog files (the tag editor, File Name to
// Tag) keep the catalog view row they came from in a link cell; results go
// back into that view row and its master row.
#include <optional>
#include <string_view>

#include "platform/StringGrid.h"

namespace sv {

// The catalog view row a link cell's text names: a whole number of a data
// row of the view; none for an empty cell, "-1", "-2" or any other text. A
// filtered view row's ccMasterRow names its master row the same way.
std::optional<int> LinkedCatalogRow(std::string_view text, const platform::StringGrid& view);

// The link of a window's row as every user of it checks it: a view row as
// above that still holds the window row's file (`path` is folder plus name).
// A catalog changed since the row was linked gives no link, never a wrong row.
std::optional<int> LinkedCatalogRow(std::string_view text, const platform::StringGrid& view,
                                    std::string_view path);

// Writes one cell of a catalog row: into the view row, and into the master
// row, which is the same row unless the view is filtered, when its
// ccMasterRow names it (a row without a valid one has no master copy).
void SetLinkedCatalogCell(platform::StringGrid& view, platform::StringGrid& master, int viewRow, int column,
                          std::string_view text, bool filtered);

}  // namespace sv
