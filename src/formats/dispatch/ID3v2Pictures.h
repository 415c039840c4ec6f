#pragma once
// The attached pictures of a file's ID3v2 tag, as the tag editor lists, adds
// and removes them. The ID3 engine lists and removes them, keeping every other
// frame's bytes; the id3lib path adds them, guarded by the number of frames the
// engine reads in the tag (`ID3v2FrameCount`). Outside formats/ the three ID3v2
// paths are reached only through here.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "formats/records/ID3v2Picture.h"

namespace sv {

class TagWriteAttempt;

struct TagPicture {
    std::string mime;  // as the frame has it ("image/jpeg")
    std::string description;
    std::string data;
};

// The ID3v2 picture frames of the file in tag order; none for a file that
// cannot be read.
std::vector<TagPicture> ReadTagPictures(const std::string& path);

// Adds one picture per entry to the file's ID3v2 tag (a new tag when it has
// none) as a step of `attempt`; a tag id3lib would not keep whole (fewer frames
// than the engine reads, or one it does not know) fails the step with the reason.
void AddPicturesToID3v2Tag(TagWriteAttempt& attempt, const std::string& path,
                           const std::vector<ID3v2Picture>& pictures);

// Removes the pictures at `positions` (from 0, in the order they are listed),
// or all with none given, from the file's ID3v2 tag as a write of its own; the
// number removed. A failure, or a tag the engine read only in part, raises
// TagWriteError saying why and that the file was left unchanged.
size_t RemovePicturesFromID3v2Tag(const std::string& path,
                                  const std::optional<std::vector<size_t>>& positions);

}  // namespace sv
