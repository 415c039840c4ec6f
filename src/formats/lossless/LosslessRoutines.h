#pragma once
// The True Audio and WavPack types' routines; their tags come from the ID3 or
// APE tag they carry.
#include <string>

#include "formats/apetag/TagAfterStream.h"
#include "formats/records/FileRead.h"
#include "formats/records/FileTags.h"

namespace sv {

void ReadTTAInfo(const std::string& fileName, const FileRead& read, StructTags& tags, StructHeaderInfo& info);
void ReadWavPackInfo(const std::string& fileName, const FileRead& read, StructTags& tags,
                     StructHeaderInfo& info);

// The streams a tag is appended after (TagAfterStream.h): True Audio frames
// take the sizes of the table after the header, WavPack 4 blocks say theirs
// (version 3 streams, inside RIFF, are read as whole).
bool TTALastFrameCut(const ByteSource& source);
bool WavPackLastFrameCut(const ByteSource& source);

}  // namespace sv
