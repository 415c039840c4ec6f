// The size of a frame of a version 2.3 or 2.4 tag, read the same way whether
// the tag is held in memory or walked frame by frame in the file.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/id3v2/Id3Types.h"
#include "formats/io/BinaryText.h"

namespace sv {

inline bool isFrameIDCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Whether a frame may end at `position` of a tag whose frames end at `end`:
// the tag ends there, or its padding or another frame's ID begins.
// `read(position, count)` gives the tag's bytes there.
template <class Read>
bool endsAFrameAt(uint64_t position, uint64_t end, const Read& read) {
    constexpr size_t kIDLength = 4;
    if (position == end)
        return true;
    if (position > end || end - position < kIDLength)
        return false;
    const std::string id = read(position, kIDLength);
    return id.size() == kIDLength && (std::all_of(id.begin(), id.end(), isFrameIDCharacter) ||
                                      std::all_of(id.begin(), id.end(), [](char c) { return c == '\0'; }));
}

// The content size given by a frame's four size bytes, its content beginning
// at `content`. Some writers give version 2.4 frames the plain sizes of
// version 2.3: the plain size counts when only it ends the frame where a frame
// may end.
template <class Read>
uint32_t frameContentSize(std::string_view sizeField, TJvID3Version version, uint64_t content, uint64_t end,
                          const Read& read) {
    const uint32_t plain = readBE32(sizeField, 0);
    if (version == ive2_3)
        return plain;
    const uint32_t synchsafe = readSyncsafe32(sizeField, 0);
    if (synchsafe != plain && !endsAFrameAt(content + synchsafe, end, read) &&
        endsAFrameAt(content + plain, end, read))
        return plain;
    return synchsafe;
}

}  // namespace sv
