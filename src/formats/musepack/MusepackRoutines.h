#pragma once
// The Musepack type's routines.
#include <string>

#include "formats/apetag/TagAfterStream.h"
#include "formats/records/FileRead.h"
#include "formats/records/FileTags.h"

namespace sv {

void ReadMPCInfo(const std::string& fileName, const FileRead& read, StructTags& tags, StructHeaderInfo& info);

// The stream a tag is appended after (TagAfterStream.h): stream version 8 ends
// with its "SE" packet, and version 7 is a count of frames that each say their
// length in bits.
bool MPCLastFrameCut(const ByteSource& source);

}  // namespace sv
