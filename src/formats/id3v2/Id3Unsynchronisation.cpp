/*
 * Converts tag bytes to and from the unsynchronised form, each way in a single pass into a new
 * buffer.
 */
#include "formats/id3v2/Id3Unsynchronisation.h"

namespace sv {

std::vector<uint8_t> RemoveUnsynchronisationScheme(const uint8_t* data, size_t count) {
    std::vector<uint8_t> out;
    out.reserve(count);
    // Testing the input, not the output, drops just one 00 per FF: FF 00 00 gives FF 00.
    for (size_t i = 0; i < count; ++i)
        if (!(data[i] == 0x00 && i > 0 && data[i - 1] == 0xFF))
            out.push_back(data[i]);
    return out;
}

std::vector<uint8_t> ApplyUnsynchronisationScheme(const uint8_t* data, size_t count) {
    std::vector<uint8_t> out;
    out.reserve(count + count / 8);
    for (size_t i = 0; i < count; ++i) {
        if (i > 0 && data[i - 1] == 0xFF && (data[i] == 0x00 || data[i] >= 0x20))
            out.push_back(0x00);
        out.push_back(data[i]);
    }
    return out;
}

}  // namespace sv
