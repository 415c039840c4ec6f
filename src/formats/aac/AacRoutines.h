#pragma once
// The AAC type's routines.
#include <string>

#include "formats/apetag/TagAfterStream.h"
#include "formats/records/FileRead.h"
#include "formats/records/FileTags.h"

namespace sv {

void ReadAACInfo(const std::string& fileName, const FileRead& read, StructTags& tags, StructHeaderInfo& info);

// The stream a tag is appended after (TagAfterStream.h): ADTS frames say their
// lengths (ADIF streams are not framed, and read as whole).
bool AACLastFrameCut(const ByteSource& source);

}  // namespace sv
