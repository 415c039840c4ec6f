#pragma once
// The True Audio type's routines; its tags come from the ID3 or APE tag it carries.
#include <string>

#include "formats/apetag/TagAfterStream.h"
#include "formats/records/FileRead.h"
#include "formats/records/FileTags.h"

namespace sv {

void ReadTTAInfo(const std::string& fileName, const FileRead& read, StructTags& tags, StructHeaderInfo& info);

// The stream a tag is appended after (TagAfterStream.h): True Audio frames take
// the sizes of the table after the header.
bool TTALastFrameCut(const ByteSource& source);

}  // namespace sv
