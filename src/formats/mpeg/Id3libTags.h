#pragma once
// The one place that drives id3lib: the ID3v2 text frames of a file that
// carries two or more attached pictures are rewritten through it, so that the
// pictures are carried over exactly as the file holds them.
#include <optional>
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

// The number of frames the ID3 engine reads in the file's ID3v2 tag (0 without
// one); the guard of the picture writes below.
size_t ID3v2FrameCount(const std::string& fileName);

struct ID3v2Picture {
    std::string mime;
    std::string data;
};

// Adds one attached picture per entry to the file's ID3v2 tag (a new tag when
// it has none); every other frame, the ID3v1 tag and the audio bytes stay. The
// guard: when id3lib reads fewer than `framesInTag` frames of the tag it would
// drop some, and nothing is written (false). Failures raise platform::FileError.
bool AddID3v2Pictures(const std::string& fileName, const std::vector<ID3v2Picture>& pictures,
                      size_t framesInTag);

// Removes every attached picture of the file's ID3v2 tag and nothing else;
// the ID3v1 tag is not touched. The number removed, or none when the guard
// above refuses.
std::optional<size_t> DeleteID3v2Pictures(const std::string& fileName, size_t framesInTag);

// Removes the attached pictures at `positions` (counted from 0 in tag order,
// each position once) from the ID3v2 tag alone, under the same guard; the
// number removed.
std::optional<size_t> DeleteID3v2PicturesAt(const std::string& fileName, const std::vector<size_t>& positions,
                                            size_t framesInTag);

}  // namespace sv
