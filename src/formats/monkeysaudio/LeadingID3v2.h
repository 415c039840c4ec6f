#pragma once
// An ID3v2 tag in front of a stream whose type takes only tags at its end
// (Musepack, WavPack): other programs cannot open such a file.
#include <string>

#include "formats/apetag/ApeTagWrite.h"

namespace sv {

// The ID3v2 tag in front of the file's stream. Throws platform::FileError when
// the tag holds anything besides the fields the program writes into an APE tag
// (pictures, ratings, frames of other programs), or when no known stream
// follows it, since removing it would then lose data.
LeadingID3v2 FoldableLeadingID3v2(const std::string& fileName);

}  // namespace sv
