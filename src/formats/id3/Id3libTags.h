#pragma once
// ID3v2 path for the tag editor's Add Picture alone: id3lib adds attached
// pictures (the ID3 engine removes them, keeping every other frame's bytes).
// Each write is guarded by the number of frames the ID3 engine reads in the tag
// (`ID3v2FrameCount`): a tag id3lib would not keep whole is left as it is. The
// windows reach it through tagedit/TagPictureWrites.
#include <cstddef>
#include <string>
#include <vector>

#include "formats/records/ID3v2Picture.h"

namespace sv {

// Adds one attached picture per entry to the file's ID3v2 tag (a new tag when
// it has none); every other frame, the ID3v1 tag and the audio bytes stay. The
// guard: when id3lib would drop frames of the tag (it reads fewer than
// `framesInTag`, or holds some it does not know), nothing is written and the
// reason is returned; empty when the pictures were added. Failures raise
// platform::FileError.
std::string AddID3v2Pictures(const std::string& fileName, const std::vector<ID3v2Picture>& pictures,
                             size_t framesInTag);

}  // namespace sv
