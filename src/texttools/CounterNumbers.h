#pragma once
// The numbers of a counter that runs over a list of files: naming templates
// and track numbering pad them alike.
#include <cstdint>
#include <string>

namespace sv {

struct PatternCounter {
    int64_t start = 0;
    int64_t step = 0;
    int64_t pad = 0;  // only 1 pads
};

// The width a counter is padded to in a run over `fileCount` files: the number
// of characters of start + step * fileCount - 1, or 0 when it is not padded.
int CounterPadWidth(const PatternCounter& counter, int64_t fileCount);
// The decimal value with zeros put after its sign until it is `width` long.
std::string PaddedNumber(int64_t value, int width);

}  // namespace sv
