#pragma once
// The Monkey's Audio type's routines, and the APE tag write that folds in an
// ID3v2 tag in front of the stream.
#include <string>

#include "formats/apetag/TagAfterStream.h"
#include "formats/records/FileRead.h"
#include "formats/records/FileTags.h"

namespace sv {

void ReadAPEInfo(const std::string& fileName, const FileRead& read, StructTags& tags, StructHeaderInfo& info);

// The APE tag write (ApeTagWrite.h) that the dispatch asks for: with
// `foldLeadingID3v2`, an ID3v2 tag in front of the stream (which the format
// does not take) is removed in the same rewrite when all it holds are the
// program's own fields, which the record carries into the APE tag; one holding
// more is refused.
void WriteAPETags(const std::string& fileName, bool clear, StructTags& tags, bool foldLeadingID3v2);

// The stream a tag is appended after (TagAfterStream.h): a Monkey's Audio
// descriptor (from version 3.98) counts the bytes of every part of the stream;
// older headers do not, and read as whole.
bool APELastFrameCut(const ByteSource& source);

}  // namespace sv
