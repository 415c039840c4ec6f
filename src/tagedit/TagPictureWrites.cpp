/*
 * Turns the editor's picture requests into calls on the ID3v2 tag: additions join the caller's
 * TagWriteAttempt, removals take no attempt.
 */
#include "tagedit/TagPictureWrites.h"

#include "formats/dispatch/ID3v2Pictures.h"
#include "platform/FileError.h"

namespace sv {

void AddTagPictures(TagWriteAttempt& attempt, const std::string& path,
                    const std::vector<PictureFile>& pictures) {
    std::vector<ID3v2Picture> frames;
    frames.reserve(pictures.size());
    for (const PictureFile& picture : pictures) frames.push_back({picture.mime, picture.data});
    AddPicturesToID3v2Tag(attempt, path, frames);
}

size_t DeleteTagPictures(const std::string& path) {
    // Passing nullopt in place of a position list asks for all pictures.
    return RemovePicturesFromID3v2Tag(path, std::nullopt);
}

size_t DeleteTagPicturesAt(const std::string& path, const std::vector<size_t>& positions) {
    return RemovePicturesFromID3v2Tag(path, positions);
}

}  // namespace sv
