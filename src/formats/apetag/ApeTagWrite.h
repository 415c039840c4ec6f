#pragma once
// The writer of the APE tag that several types carry.
#include <cstdint>
#include <string>

#include "formats/records/FileTags.h"

namespace sv {

// An ID3v2 tag in front of a stream whose type takes only tags at its end
// (Musepack, WavPack), which an APE tag write folds in.
struct LeadingID3v2 {
    uint64_t size = 0;  // bytes of the tag; 0 when there is none
    // The record's fields that a row read from it shows: its frames and the
    // texts of an ID3v1 tag at the end.
    TagFieldSet fields;
};

// Writes only the program's items that hold a text, keeping each existing key's
// spelling and every item the program does not own; `clear` removes the tag.
void WriteAPETags(const std::string& fileName, bool clear, StructTags& tags);
// The same write, which removes the `leading` tag in the same rewrite: every
// field it shows moves into the APE tag (an APE item of a field it does not
// show stays, as the record never showed it).
void WriteAPETags(const std::string& fileName, StructTags& tags, const LeadingID3v2& leading);

// The file ends in an APE tag (before any ID3v1 tag).
bool HasAPETag(const std::string& fileName);

}  // namespace sv
