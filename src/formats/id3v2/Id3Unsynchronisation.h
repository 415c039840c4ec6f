#pragma once
// The ID3v2 unsynchronisation scheme, which keeps MPEG sync patterns (FF
// followed by a byte of 111xxxxx) out of tag data.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sv {

// Removes the 00 inserted after every FF.
std::vector<uint8_t> RemoveUnsynchronisationScheme(const uint8_t* data, size_t count);
// Inserts 00 after every FF that precedes 00 or a byte of 20 or more. A final
// FF gets no 00 after it: the padding that follows begins with 00.
std::vector<uint8_t> ApplyUnsynchronisationScheme(const uint8_t* data, size_t count);

}  // namespace sv
