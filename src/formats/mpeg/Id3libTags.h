#pragma once
// The one place that drives id3lib: the ID3v2 text frames of a file that
// carries two or more attached pictures are rewritten through it, so that the
// pictures are carried over exactly as the file holds them.
#include <string>
#include <vector>

#include "formats/dispatch/FileTags.h"

namespace sv {

// Sets the text frames (TIT2, TPE1, TALB, TYER, TRCK, TCON, COMM, TCOM, TOPE,
// TCOP, WXXX, TENC, USLT) and the picture descriptions from `tags` in the
// file's ID3v2 tag; the ID3v1 tag and the audio bytes stay as they are. An
// empty text removes its frame. Text outside ISO-8859-1 is stored as UTF-16.
// The file is replaced in one step through a temporary file; every failure
// raises platform::FileError naming the file.
// id3lib drops every frame it does not know (TSO2, TCMP, GRP1, RVA2 and much
// of version 2.4) and stops at a frame it cannot parse; writing what it read
// would lose them. Unless the frames it parsed are, ID for ID, the frames the
// ID3 engine read (`framesInTag`, in any order), nothing is written and the
// result is false, so that the engine writes the file instead.
bool WriteID3v2TextFrames(const std::string& fileName, const StructTags& tags,
                          std::vector<std::string> framesInTag);

}  // namespace sv
