#pragma once
// Steps that the readers of several formats share when they fill the records.
#include <cstdint>
#include <string>

#include "formats/records/FileTags.h"

namespace sv {

// A rate as whole units, truncated; 0 for a value that is not a finite number.
int64_t TruncatedRate(double value);

// Bit rate (kbit/s), sample rate, size and duration into the header record.
void FillHeaderInfo(StructHeaderInfo& info, int64_t bitRate, uint32_t sampleRate, uint64_t fileSize,
                    double seconds);

}  // namespace sv
