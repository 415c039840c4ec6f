#pragma once
// The MPEG audio type's routines.
#include <cstdint>
#include <string>

#include "formats/records/FileRead.h"
#include "formats/records/FileTags.h"

namespace sv {

// The ID3 tags (`read.id3Mode` picks the version shown) and, with the
// properties, the stream's bit rate, sample rate, duration and size; a damaged
// ID3 tag then hides none of them.
void ReadMPEGInfo(const std::string& fileName, const FileRead& read, StructTags& tags,
                  StructHeaderInfo& info);

// The popularimeter byte of an MPEG file's ID3v2 tag; keeps every other tag and
// returns the byte the file now holds.
uint8_t WriteMpegRating(const std::string& fileName, uint8_t ratingByte, int stars);

}  // namespace sv
