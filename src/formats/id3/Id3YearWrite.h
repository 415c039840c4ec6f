#pragma once
// The year of a tag record written into an ID3v2 tag, in the frames its
// version keeps a date in.
#include <string>

#include "formats/id3v2/Id3v2Component.h"

namespace sv {

// Writes `year` (a year or a time stamp as typed) into the tag, written in
// `version`: version 2.4 keeps it in TDRC, older versions in TYER with its day
// and month in TDAT and its time in TIME. The frame of the version takes the
// place of the other version's (TDRC where TYER was, and the reverse), and the
// parts of the old date go, unless the year typed is the old year alone, which
// keeps them. TORY and TDOR, the original year, stay. Raises FileError for a
// year that holds no year number, or in version 2.4 no whole time stamp.
void WriteID3v2Year(TJvID3v2& id3v2, const std::string& fileName, const std::string& year,
                    TJvID3Version version);

}  // namespace sv
