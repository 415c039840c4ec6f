#pragma once
// Calendar conversions of TJvID3DateTime (days since 30 December 1899).
#include "formats/id3v2/Id3Types.h"

namespace sv {

struct TJvID3DateParts {
    int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
};

// False when the day or the time of day does not exist.
bool ID3_TryEncodeDate(int year, int month, int day, TJvID3DateTime& out);
bool ID3_TryEncodeTime(int hour, int minute, int second, TJvID3DateTime& out);
TJvID3DateParts ID3_DecodeDateTime(TJvID3DateTime value);

}  // namespace sv
