#pragma once
// Steps that the readers of several formats share when they fill the records.
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/records/FileTags.h"

namespace sv {

// A rate as whole units, truncated; 0 for a value that is not a finite number.
int64_t TruncatedRate(double value);

// Bit rate (kbit/s), sample rate, size and duration into the header record.
void FillHeaderInfo(StructHeaderInfo& info, int64_t bitRate, uint32_t sampleRate, uint64_t fileSize,
                    double seconds);

// Which tags a file of a format with ID3 and APE tags carries.
struct TagPresence {
    bool ID3v2 = false;
    bool ID3v1 = false;
    bool APE = false;
};

// Fills the tags from the first source that the file carries: both ID3 tags
// merged, then ID3v2, then the APE tag, then ID3v1; without any, no tags.
void ReadTagsByPresence(const std::string& fileName, const TagPresence& present, StructTags& tags,
                        std::string_view pictureSizeWord);

}  // namespace sv
