#pragma once
// The True Audio and WavPack types' routines; their tags come from the ID3 or
// APE tag they carry.
#include <string>

#include "formats/records/FileRead.h"
#include "formats/records/FileTags.h"

namespace sv {

void ReadTTAInfo(const std::string& fileName, const FileRead& read, StructTags& tags, StructHeaderInfo& info);
void ReadWavPackInfo(const std::string& fileName, const FileRead& read, StructTags& tags,
                     StructHeaderInfo& info);

}  // namespace sv
