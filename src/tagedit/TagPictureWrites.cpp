#include "tagedit/TagPictureWrites.h"

#include "formats/dispatch/TagWriteAttempt.h"
#include "formats/id3v2/Id3v2Component.h"
#include "formats/mpeg/Id3libTags.h"
#include "formats/mpeg/MpegRoutines.h"
#include "platform/FileError.h"

namespace sv {

void AddTagPictures(TagWriteAttempt& attempt, const std::string& path,
                    const std::vector<PictureFile>& pictures) {
    std::vector<ID3v2Picture> frames;
    frames.reserve(pictures.size());
    for (const PictureFile& picture : pictures) frames.push_back({picture.mime, picture.data});
    attempt.step(ID3v2TagName(path), [&] {
        if (const std::string refusal = AddID3v2Pictures(path, frames, ID3v2FrameCount(path));
            !refusal.empty())
            throw platform::FileError(path, "its pictures cannot be changed safely: " + refusal);
    });
}

size_t DeleteTagPictures(const std::string& path) {
    return TagWriteAttempt(path).step(ID3v2TagName(path),
                                      [&] { return RemoveID3v2Pictures(path, std::nullopt); });
}

size_t DeleteTagPicturesAt(const std::string& path, const std::vector<size_t>& positions) {
    return TagWriteAttempt(path).step(ID3v2TagName(path),
                                      [&] { return RemoveID3v2Pictures(path, positions); });
}

}  // namespace sv
