#pragma once
// The whole-number percentage of a job, pushed to the bar only when it changes.

namespace sv {

// position := done * 100 / total (truncated; a total below 1 counts as 1).
// Returns true, with last := position, when the bar must move.
bool AdvancePercent(int& position, int& last, int done, int total);

}  // namespace sv
