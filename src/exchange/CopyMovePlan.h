#pragma once
// Where each file of a copy or move goes, and what became of it.
#include <string>
#include <vector>

namespace sv {

enum class CopyMoveOutcome {
    Pending,  // not reached (the job was cancelled before it)
    Copied,
    Moved,
    Kept,        // the target existed and the user chose No
    SameFile,    // source and target are one file: nothing to do
    Refused,     // the target would lie outside the destination, or may not be written
    Failed,      // nothing changed: the reason says why
    SourceKept,  // moved across file systems, but the source could not be removed
    Repeated,    // the same file listed again: done once, under its first listing
};

struct CopyMoveItem {
    std::string source;
    std::string target;
    CopyMoveOutcome outcome = CopyMoveOutcome::Pending;
    std::string reason;
};

// The target of every source below `destination`. Keeping the hierarchy, each
// file keeps its folders below the sources' common folder (a single file keeps
// its whole folder path below the root); otherwise every file lands directly in
// the destination. Paths are normalised first; a target that would not lie
// inside the destination is refused.
//
// Collisions within the run are settled here, before any file is touched: of
// several files bound for one target only the first goes, and a file whose
// target is another file of the run stays; both are refused with the reason,
// so no file of the run ever replaces another.
std::vector<CopyMoveItem> PlanCopyMove(const std::vector<std::string>& sources,
                                       const std::string& destination, bool keepHierarchy);

// The message that lists the files that were not copied or moved, each with
// its reason; empty when there are none.
std::string CopyMoveFailureText(const std::vector<CopyMoveItem>& items);

}  // namespace sv
