#pragma once
// TagLib's reader as a yardstick for the scan benchmarks: FileRef with audio
// properties on one thread, taking out what a catalog row shows (the tag texts
// as UTF-8, bit rate, sample rate, length). Built only where pkg-config finds
// TagLib; elsewhere the benchmarks say so and skip the comparison.
#include <cstdio>
#include <string>
#include <vector>

#include "Timing.h"

#ifdef SV_HAVE_TAGLIB
#include <taglib/audioproperties.h>
#include <taglib/fileref.h>
#include <taglib/tag.h>
#endif

namespace sv::bench {

#ifdef SV_HAVE_TAGLIB
inline constexpr bool TagLibPresent = true;

// Seconds for TagLib to read every file, one after the other.
inline double TagLibSeconds(const std::vector<std::string>& files) {
    return Seconds([&] {
        size_t seen = 0;
        std::string row[5];
        for (const std::string& file : files) {
            const TagLib::FileRef ref(file.c_str(), true, TagLib::AudioProperties::Average);
            if (const TagLib::Tag* tag = ref.tag()) {
                row[0] = tag->artist().to8Bit(true);
                row[1] = tag->title().to8Bit(true);
                row[2] = tag->album().to8Bit(true);
                row[3] = tag->genre().to8Bit(true);
                row[4] = tag->comment().to8Bit(true);
                seen += tag->year() + tag->track();
            }
            if (const TagLib::AudioProperties* properties = ref.audioProperties())
                seen += properties->bitrate() + properties->sampleRate() + properties->lengthInMilliseconds();
        }
        std::fprintf(stderr, "%s", seen == 0 ? "TagLib read nothing\n" : "");
    });
}
#else
inline constexpr bool TagLibPresent = false;
inline double TagLibSeconds(const std::vector<std::string>&) {
    return 0;
}
#endif

inline void SayTagLibIsMissing() {
    std::printf("TagLib not found (pkg-config taglib; Debian: libtag1-dev): its figures are skipped\n");
}

}  // namespace sv::bench
