#pragma once
// The last steps of the language pass: the column names go to every grid that
// shows catalog columns and to the boxes and lists that name them.
#include "lang/ColumnHeaderTexts.h"

namespace sv {

// The catalog view and its master copy.
void TitleCatalogColumns(platform::StringGrid& view, platform::StringGrid& master,
                         const ColumnHeaderTexts& texts);

// The column chooser's list, the tag editor's, renaming windows', duplicate
// finder's and find window's grids, and the duplicate finder's criteria and
// the find window's fields; the join word of the find window's path column is
// the pass's last lookup.
void HandOutColumnHeaders(const ColumnHeaderTexts& texts);

}  // namespace sv
