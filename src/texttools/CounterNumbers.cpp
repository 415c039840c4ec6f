/*
 * Works out how wide a run's numbers must be and fills them with zeros to that width.
 */
#include "texttools/CounterNumbers.h"

namespace sv {

int CounterPadWidth(const PatternCounter& counter, int64_t fileCount) {
    if (counter.pad != 1)
        return 0;
    // Start 1, step 1 and 120 files give 120, so width 3.
    return static_cast<int>(std::to_string(counter.start + counter.step * fileCount - 1).size());
}

std::string PaddedNumber(int64_t value, int width) {
    std::string text = std::to_string(value);
    const size_t length = text.size();
    // At width 3, -5 becomes -05.
    if (static_cast<size_t>(width) > length)
        text.insert(value < 0 ? 1 : 0, static_cast<size_t>(width) - length, '0');
    return text;
}

}  // namespace sv
