#pragma once
// The WAVE and CD track types' routines.
#include <string>

#include "formats/records/FileRead.h"
#include "formats/records/FileTags.h"

namespace sv {

// A tags-only read shows the ID3v1 tag.
void ReadWAVInfo(const std::string& fileName, const FileRead& read, StructTags& tags, StructHeaderInfo& info);
void ReadCDAInfo(const std::string& fileName, const FileRead& read, StructTags& tags, StructHeaderInfo& info);

// WAVE format tag of the file's "fmt " chunk; 0 when there is none.
int ReadWAVFormatTag(const std::string& fileName);

}  // namespace sv
