#pragma once
// Catalog rows after a move: a row names its file where the move put it.
#include <vector>

#include "exchange/CopyMovePlan.h"

namespace sv {

namespace platform {
class StringGrid;
}

// Every row of `grid` whose file the move took elsewhere gets the file's new
// folder and name; a row of a file that stayed is left as it was. Rows are
// matched by the path as the plan normalised it, so each row naming a moved
// file follows it. Returns how many rows changed.
int FollowMovedFiles(platform::StringGrid& grid, const std::vector<CopyMoveItem>& items);

}  // namespace sv
