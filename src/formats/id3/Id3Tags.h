#pragma once
// The ID3 components through which the program reads and writes every ID3
// tag (ReadID3Tags and WriteID3Tags are in MpegRoutines.h).
#include <string>

#include "formats/id3v2/ID3Components.h"

namespace sv {

// The pair the main window owns; one thread at a time uses it.
ID3Components& MainID3Components();

// Points both components at the file and activates them; never fails: a
// missing or unreadable file leaves them inactive or as they were.
void OpenID3Components(const std::string& fileName, ID3Components& id3 = MainID3Components());
// Lets go of the last file a job read or wrote, and of its tag in memory.
void ReleaseID3Components(ID3Components& id3 = MainID3Components());

}  // namespace sv
