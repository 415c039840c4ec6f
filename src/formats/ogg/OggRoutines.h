#pragma once
// The Ogg Vorbis and Speex types' routines.
#include <cstdint>
#include <string>

#include "formats/records/FileRead.h"
#include "formats/records/FileTags.h"

namespace sv {

void ReadOggInfo(const std::string& fileName, const FileRead& read, StructTags& tags, StructHeaderInfo& info);
// The tags through the Ogg Vorbis reader, which finds none in a Speex stream.
void ReadSpeexInfo(const std::string& fileName, const FileRead& read, StructTags& tags,
                   StructHeaderInfo& info);

// `clear` removes the comments instead of writing them.
void WriteOggTags(const std::string& fileName, bool clear, StructTags& tags);
// The stars themselves as the RATING comment; keeps every other comment and
// returns the byte the file now holds.
uint8_t WriteOggRating(const std::string& fileName, uint8_t ratingByte, int stars);

}  // namespace sv
