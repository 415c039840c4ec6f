#pragma once
// An ID3v2 tag in front of a stream whose type takes only tags at its end
// (Musepack, WavPack): other programs cannot open such a file.
#include <cstdint>
#include <string>

#include "formats/records/FileTags.h"

namespace sv {

struct LeadingID3v2 {
    uint64_t size = 0;  // bytes of the tag; 0 when there is none
    // The record's fields that a row read from it shows: its frames and the
    // texts of an ID3v1 tag at the end.
    TagFieldSet fields;
};

// The ID3v2 tag in front of the file's stream. Throws platform::FileError when
// the tag holds anything besides the fields the program writes into an APE tag
// (pictures, ratings, frames of other programs), or when no known stream
// follows it, since removing it would then lose data.
LeadingID3v2 FoldableLeadingID3v2(const std::string& fileName);

}  // namespace sv
