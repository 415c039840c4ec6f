#pragma once
// The TwinVQ, AAC, Musepack and AC-3 types' routines.
#include <string>

#include "formats/apetag/TagAfterStream.h"
#include "formats/records/FileRead.h"
#include "formats/records/FileTags.h"

namespace sv {

void ReadVQFInfo(const std::string& fileName, const FileRead& read, StructTags& tags, StructHeaderInfo& info);
void ReadAACInfo(const std::string& fileName, const FileRead& read, StructTags& tags, StructHeaderInfo& info);
void ReadMPCInfo(const std::string& fileName, const FileRead& read, StructTags& tags, StructHeaderInfo& info);
// The tags from the file's APE tag.
void ReadAC3Info(const std::string& fileName, const FileRead& read, StructTags& tags, StructHeaderInfo& info);

// The streams a tag is appended after (TagAfterStream.h). ADTS frames say their
// lengths (ADIF streams are not framed, and read as whole); Musepack stream
// version 8 ends with its "SE" packet, and version 7 is a count of frames that
// each say their length in bits.
bool AACLastFrameCut(const ByteSource& source);
bool MPCLastFrameCut(const ByteSource& source);

}  // namespace sv
