#pragma once
// The tag editor's changes to the attached pictures of a file: the windows
// reach the id3lib path, which adds pictures, and the ID3 engine, which
// removes them (formats/dispatch/ID3v2Pictures), only through here. Pictures
// go into the ID3v2 tag alone; an ID3v1 tag keeps its own values. A tag that id3lib would
// not keep whole (fewer frames than the ID3 engine reads, or one it does not
// know) takes no picture; the reason says which.
#include <cstddef>
#include <string>
#include <vector>

#include "tagedit/PictureFiles.h"

namespace sv {

class TagWriteAttempt;

// Adds one picture per entry to the file's ID3v2 tag (a new tag when it has
// none) as a step of `attempt`; a tag that would not be kept whole fails the
// step with the reason.
void AddTagPictures(TagWriteAttempt& attempt, const std::string& path,
                    const std::vector<PictureFile>& pictures);

// Removes every picture of the file's ID3v2 tag as a write of its own, every
// other frame kept byte for byte; the number removed. A failure, or a tag the
// engine read only in part, raises TagWriteError saying why and that the file
// was left unchanged.
size_t DeleteTagPictures(const std::string& path);

// The same for the pictures at `positions` (from 0, in the order they are listed).
size_t DeleteTagPicturesAt(const std::string& path, const std::vector<size_t>& positions);

}  // namespace sv
