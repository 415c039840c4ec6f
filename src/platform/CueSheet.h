#pragma once
// Disc images described by a CUE sheet: the table of contents its FILE,
// TRACK, INDEX, PREGAP and POSTGAP lines give, over BINARY, MOTOROLA, WAVE and
// AIFF files of any names. Sheets and files come from anywhere: every count,
// length and position is bounded by the sheet's rules and the files' sizes.
#include <string>

#include "platform/CdRom.h"

namespace sv::platform {

// The TOC of the image, as a drive would report it; a sheet that breaks the
// rules, or names a file that is missing or too short, gives cannotOpen with
// the reason.
CdTocReading readCueImage(const std::string& cueSheet);

}  // namespace sv::platform
