#pragma once
// The TwinVQ type's routines.
#include <string>

#include "formats/records/FileRead.h"
#include "formats/records/FileTags.h"

namespace sv {

void ReadVQFInfo(const std::string& fileName, const FileRead& read, StructTags& tags, StructHeaderInfo& info);

}  // namespace sv
