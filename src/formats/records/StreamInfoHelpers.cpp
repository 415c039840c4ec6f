#include "formats/records/StreamInfoHelpers.h"

#include <cmath>

namespace sv {

int64_t TruncatedRate(double value) {
    // Beyond this no stream goes; the bound keeps the conversion defined.
    constexpr double Largest = 1e15;
    if (!std::isfinite(value))
        return 0;
    return static_cast<int64_t>(std::trunc(std::fmax(-Largest, std::fmin(value, Largest))));
}

void FillHeaderInfo(StructHeaderInfo& info, int64_t bitRate, uint32_t sampleRate, uint64_t fileSize,
                    double seconds) {
    info.BitRate = std::to_string(bitRate);
    info.SampleRate = std::to_string(sampleRate);
    info.SizeMB = SizeInMB(fileSize);
    info.Duration = DurationText(seconds);
}

}  // namespace sv
