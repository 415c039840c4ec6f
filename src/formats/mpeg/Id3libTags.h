#pragma once
// ID3v2 path for the tag editor's picture commands alone: id3lib adds and removes attached pictures.
// Each write is guarded by the number of frames the ID3 engine reads in the tag
// (`ID3v2FrameCount`): a tag id3lib would not keep whole is left as it is. The
// windows reach it through tagedit/TagPictureWrites.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace sv {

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
