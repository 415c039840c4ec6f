#pragma once
// The tag editor's side of handing catalog files to it: the main window's tag
// editor command and the find window's share these rules.
#include <vector>

#include "catalog/gui/TagEditorRequest.h"

namespace sv {

// Adds the files after the ones the tag editor holds, then shows it modally.
// A file the editor already holds, one whose tags cannot be written and one that
// is not on disk are left out silently. While the editor's "Refresh Tags in a
// Catalog" is ticked, each file takes its catalog row along, so its tags go back
// into that row when they are saved. The files are read as the main window's job.
void OpenTagEditorOnCatalogFiles(const std::vector<TagEditorCandidate>& candidates, bool cancellable);

}  // namespace sv
