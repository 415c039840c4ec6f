#pragma once
// The Windows Media type's routines.
#include <string>

#include "formats/records/FileRead.h"
#include "formats/records/FileTags.h"

namespace sv {

void ReadWMAInfo(const std::string& fileName, const FileRead& read, StructTags& tags, StructHeaderInfo& info);
// `clear` empties every attribute the program edits.
void WriteWMATags(const std::string& fileName, bool clear, StructTags& tags);

}  // namespace sv
