#pragma once
// The WavPack type's routines; its tags come from the ID3 or APE tag it carries.
#include <string>

#include "formats/apetag/TagAfterStream.h"
#include "formats/records/FileRead.h"
#include "formats/records/FileTags.h"

namespace sv {

void ReadWavPackInfo(const std::string& fileName, const FileRead& read, StructTags& tags,
                     StructHeaderInfo& info);

// The stream a tag is appended after (TagAfterStream.h): WavPack 4 blocks say
// their sizes (version 3 streams, inside RIFF, are read as whole).
bool WavPackLastFrameCut(const ByteSource& source);

}  // namespace sv
