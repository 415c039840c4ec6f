#pragma once
// Where a WAVE file's audio ends: bytes before that end are samples, even when
// they happen to read like a tag ("TAG" in the last 128 bytes of the audio).
#include <cstdint>
#include <string>

#include "formats/io/ByteSource.h"

namespace sv {

// The end of the audio a RIFF WAVE file's "data" chunk claims; 0 for any other
// file, and for a chunk that claims more than the file holds (cut short, or
// written while its length was unknown), whose claim bounds nothing: a tag at
// the end then reads as other readers read it.
uint64_t WaveDataEnd(const ByteSource& source);

// Throws platform::FileError when an ID3v1 tag at the file's end would fall
// inside the audio that its "data" chunk claims (a file cut short).
void RequireID3v1AfterWaveData(const std::string& fileName);

}  // namespace sv
