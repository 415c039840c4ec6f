#include "formats/records/StreamInfoHelpers.h"

#include <cmath>

#include "formats/records/FormatRoutines.h"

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

void ReadTagsByPresence(const std::string& fileName, const TagPresence& present, StructTags& tags,
                        std::string_view pictureSizeWord) {
    if (present.ID3v2 && present.ID3v1) {
        ReadID3Tags(fileName, irmMerged, tags, pictureSizeWord);
    } else if (present.ID3v2) {
        ReadID3Tags(fileName, irmID3v2, tags, pictureSizeWord);
    } else if (present.APE) {
        StructHeaderInfo unused;
        ReadAPEInfo(fileName, false, tags, unused);
    } else if (present.ID3v1) {
        ReadID3Tags(fileName, irmID3v1, tags, pictureSizeWord);
    } else {
        tags.HasTag = false;
        tags.TagKind = TagKind::NoTags;
    }
}

}  // namespace sv
