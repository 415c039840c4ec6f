#pragma once
// The recording time of version 2.4 (TDRC) built from the date frames of
// versions 2.2 and 2.3 (TYER, TDAT, TIME).
namespace sv {

class TJvID3Controller;

// Sets the tag's TDRC, adding it, when the tag has none yet and a year to build it
// from: a date and time without a year make no recording time.
void ID3_MakeRecordingTime(TJvID3Controller& controller);

}  // namespace sv
