#pragma once
// Handing catalog files to the tag editor: the main window's tag editor
// command and the find window's share these rules.
#include <string>
#include <vector>

#include "jobs/ProcessParam.h"

namespace sv {

struct TagEditorCandidate {
    std::string path;
    // The catalog view row the file came from.
    int catalogRow = -1;
};

// Adds the files after the ones the tag editor holds, then shows it modally.
// A file the editor already holds, one whose tags cannot be written and one that
// is not on disk are left out silently. While the editor's "Refresh Tags in a
// Catalog" is ticked, each file takes its catalog row along, so its tags go back
// into that row when they are saved. With `cancellable` off the progress
// dialog's Cancel is disabled while the files are read.
void OpenTagEditorOn(const std::vector<TagEditorCandidate>& candidates, JobOwner owner,
                     bool cancellable = true);

}  // namespace sv
