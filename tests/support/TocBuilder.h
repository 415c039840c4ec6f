#pragma once
// Tables of contents written the way the tests read them: minute, second, frame.
#include <initializer_list>

#include "cddb/CdToc.h"

namespace sv::testing {

struct At {
    int minute, second, frame = 0;
};

inline TCdTocTrack position(At at, bool audio) {
    return {static_cast<uint8_t>(at.minute), static_cast<uint8_t>(at.second), static_cast<uint8_t>(at.frame),
            audio};
}

inline TCdToc makeToc(std::initializer_list<At> tracks, At leadOut) {
    TCdToc toc;
    for (const At& track : tracks) toc.Tracks[toc.TrackCount++] = position(track, true);
    toc.LeadOut = position(leadOut, false);
    return toc;
}

// The example disc: tracks at 0:02:00, 2:52:13 and 5:40:00, lead-out at 8:00:00.
inline TCdToc exampleToc() {
    return makeToc({{0, 2}, {2, 52, 13}, {5, 40}}, {8, 0});
}

}  // namespace sv::testing
