#pragma once
// The copy/move window's job under the progress dialog.
#include <vector>

#include "exchange/CopyMoveFiles.h"

namespace sv {

class ProgressJobView;

// Copies (or moves) the planned items; an existing target is asked about
// over the dialog, and Cancel there stops the job after that file.
void CopyMoveFilesJob(ProgressJobView& view, std::vector<CopyMoveItem>& items, bool copy);

}  // namespace sv
