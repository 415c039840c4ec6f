#pragma once
// The recording time of version 2.4 (TDRC) built from the date frames of
// versions 2.2 and 2.3 (TYER, TDAT, TIME).
#include <optional>

#include "formats/id3v2/Id3Types.h"

namespace sv {

class TJvID3Controller;

// A date and time, and how many of its leading fields it holds (1 the year ...
// 6 the seconds).
struct TJvID3FieldDate {
    TJvID3DateTime Value = 0;
    int Fields = 0;
};

// The date the tag's TYER, TDAT and TIME give; none without a year.
std::optional<TJvID3FieldDate> ID3_DateOfYearFrames(const TJvID3Controller& controller);

// Sets the tag's TDRC, adding it, when the tag has none yet and a year to build it
// from: a date and time without a year make no recording time.
void ID3_MakeRecordingTime(TJvID3Controller& controller);

}  // namespace sv
