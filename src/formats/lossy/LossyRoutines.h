#pragma once
// The TwinVQ, AAC, Musepack and AC-3 types' routines.
#include <string>

#include "formats/records/FileRead.h"
#include "formats/records/FileTags.h"

namespace sv {

void ReadVQFInfo(const std::string& fileName, const FileRead& read, StructTags& tags, StructHeaderInfo& info);
void ReadAACInfo(const std::string& fileName, const FileRead& read, StructTags& tags, StructHeaderInfo& info);
void ReadMPCInfo(const std::string& fileName, const FileRead& read, StructTags& tags, StructHeaderInfo& info);
// The tags from the file's APE tag.
void ReadAC3Info(const std::string& fileName, const FileRead& read, StructTags& tags, StructHeaderInfo& info);

}  // namespace sv
