#pragma once
// Renaming the listed files, never over another file, and carrying the new
// names into the catalog.
#include <functional>
#include <string>

#include "platform/StringGrid.h"
#include "rename/RenameStatus.h"

namespace sv {

// Renames `from` to `to` only while no entry named `to` exists: 0 on success,
// else the error number (EEXIST when the name is taken). File systems without
// an atomic no-replace rename get a second name that is then dropped from the old.
int RenameFileNoReplace(const std::string& from, const std::string& to);

// Called for each row renamed to a path that did not exist before.
using RenamedRow = std::function<void(int row)>;

// The Rename command on the names grid: every "OK", "By Hand" or "Fail" row is
// renamed and gets its new status and colour, whatever the colouring option.
// Sets ExplorerOutdated. Returns the number of rows renamed.
int RenameListedFiles(platform::StringGrid& names, const RenameColors& colors, const RenamedRow& renamed);

// Puts a renamed file's new name into the catalog row `catalogRowText` of the
// view (and its master row); a text that is no row number, or -1, changes nothing.
void UpdateCatalogAfterRename(platform::StringGrid& view, platform::StringGrid& master,
                              std::string_view catalogRowText, std::string_view newName);

}  // namespace sv
