#pragma once
// An MP3 file whose read leaves the ID3 components holding it, and whether
// they still hold a file: a job that reads or writes files lets go of them.
#include <string>

#include "FormatFixtures.h"
#include "formats/id3/Id3Tags.h"

namespace sv::test {

inline std::string HeldTagMp3Bytes(const std::string& title = "Held") {
    return id3v2Tag(3, {{"TIT2", std::string(1, '\0') + title}}) + mpegFrames(8);
}

inline bool ID3ComponentsHoldAFile() {
    return MainID3Components().ID3v2.Active();
}

}  // namespace sv::test
