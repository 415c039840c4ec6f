#pragma once
// Copying and moving files one by one without ever losing one: a copy appears
// at its target only once it is complete, an existing target is replaced only
// by a complete copy, and a move removes its source only after the target is
// in place.
#include <string>
#include <vector>

#include "exchange/CopyMovePlan.h"
#include "jobs/TimerJobView.h"

namespace sv {

// Copies `source` to `target` through a temporary file beside the target,
// then renames it into place (replacing an existing target); the copy takes
// the source's permission bits and modification time. Throws
// platform::FileError; the target is then as it was.
void CopyFileThrough(const std::string& source, const std::string& target);

// A move across file systems: the copy as above, then the source is removed.
// The outcome is Moved, or SourceKept when the source could not be removed.
CopyMoveOutcome MoveFileByCopy(const std::string& source, const std::string& target, std::string& reason);

// A rename when source and target share a file system, else MoveFileByCopy.
CopyMoveOutcome MoveFileSafely(const std::string& source, const std::string& target, std::string& reason);

enum class OverwriteAnswer { Yes, No, Cancel };

class CopyMoveView : public TimerJobView {
  public:
    // Asked before an existing target is replaced. After Cancel the view
    // reports itself cancelled.
    virtual OverwriteAnswer AskOverwrite(const std::string& target) = 0;
};

// The job: each planned item in turn, its folder made first, the overwrite
// question before an existing target is replaced. Every item gets its
// outcome; a failure does not stop the job, Cancel stops it after the item in
// hand.
void CopyMoveFiles(std::vector<CopyMoveItem>& items, bool copy, CopyMoveView& view);

}  // namespace sv
