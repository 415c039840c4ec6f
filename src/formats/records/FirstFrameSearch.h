#pragma once
// How far after the leading ID3v2 tag a reader looks for the first MPEG audio
// frame. Encoders put it right after the tags; a file holding none there
// (another type named .mp3, a file of zeros) is not read to its end, however
// large: other readers give up after the same megabyte.
#include <cstdint>

namespace sv {

inline constexpr uint64_t FirstFrameSearchBytes = 1 << 20;

}  // namespace sv
