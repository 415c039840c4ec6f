#pragma once
// The AC-3 type's routines.
#include <string>

#include "formats/records/FileRead.h"
#include "formats/records/FileTags.h"

namespace sv {

// The tags from the file's APE tag.
void ReadAC3Info(const std::string& fileName, const FileRead& read, StructTags& tags, StructHeaderInfo& info);

}  // namespace sv
