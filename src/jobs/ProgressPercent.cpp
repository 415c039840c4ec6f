#include "jobs/ProgressPercent.h"

#include <cstdint>

namespace sv {

bool AdvancePercent(int& position, int& last, int done, int total) {
    // 64-bit, so a count of tens of millions cannot overflow on the way.
    position = static_cast<int>(static_cast<int64_t>(done) * 100 / (total < 1 ? 1 : total));
    if (position == last)
        return false;
    last = position;
    return true;
}

}  // namespace sv
