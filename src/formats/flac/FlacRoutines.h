#pragma once
// The FLAC type's routines.
#include <string>

#include "formats/records/FileRead.h"
#include "formats/records/FileTags.h"

namespace sv {

void ReadFLACInfo(const std::string& fileName, const FileRead& read, StructTags& tags,
                  StructHeaderInfo& info);
// `clear` removes every comment instead of writing them.
void WriteFLACTags(const std::string& fileName, bool clear, StructTags& tags);

}  // namespace sv
