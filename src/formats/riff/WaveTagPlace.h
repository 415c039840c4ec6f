#pragma once
// Where a WAVE file's audio ends: bytes before that end are samples, even when
// they happen to read like a tag ("TAG" in the last 128 bytes of the audio).
#include <cstdint>

#include "formats/io/ByteSource.h"

namespace sv {

// The end of the audio a RIFF WAVE file's "data" chunk claims (past the file's
// end when the file was cut short); 0 for any other file.
uint64_t WaveDataEnd(const ByteSource& source);

}  // namespace sv
