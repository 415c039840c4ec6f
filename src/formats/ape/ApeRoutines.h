#pragma once
// The Monkey's Audio type's routines, and the writer of the APE tag that it and
// other types carry.
#include <string>

#include "formats/apetag/TagAfterStream.h"
#include "formats/records/FileRead.h"
#include "formats/records/FileTags.h"

namespace sv {

void ReadAPEInfo(const std::string& fileName, const FileRead& read, StructTags& tags, StructHeaderInfo& info);

// Writes only the program's items that hold a text, keeping each existing key's
// spelling and every item the program does not own; `clear` removes the tag. With
// `foldLeadingID3v2`, an ID3v2 tag in front of the stream (which the format does
// not take) is removed in the same rewrite when all it holds are the program's
// own fields, which the record carries into the APE tag (an APE item of a field
// that tag does not hold stays, as the record never showed it); one holding more
// is refused.
void WriteAPETags(const std::string& fileName, bool clear, StructTags& tags, bool foldLeadingID3v2);
// The APE tag of a type whose own tag it is: no leading ID3v2 tag is folded in.
void WriteAPETags(const std::string& fileName, bool clear, StructTags& tags);

// The file ends in an APE tag (before any ID3v1 tag).
bool HasAPETag(const std::string& fileName);

// The stream a tag is appended after (TagAfterStream.h): a Monkey's Audio
// descriptor (from version 3.98) counts the bytes of every part of the stream;
// older headers do not, and read as whole.
bool APELastFrameCut(const ByteSource& source);

}  // namespace sv
