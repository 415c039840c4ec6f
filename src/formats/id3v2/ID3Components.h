#pragma once
// The two ID3 components the main window owns: every ID3 tag the program
// reads or writes goes through them, one file and one thread at a time.
#include "formats/id3v1/Id3v1Component.h"
#include "formats/id3v2/Id3v2Component.h"

namespace sv {

struct ID3Components {
    TJvID3v1 ID3v1;
    TJvID3v2 ID3v2{"ID3v2"};
};

}  // namespace sv
