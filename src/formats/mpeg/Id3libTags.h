#pragma once
// The one place that drives id3lib: attached pictures are added to and removed
// from a file's ID3v2 tag through it.
#include <optional>
#include <string>
#include <vector>

namespace sv {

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
