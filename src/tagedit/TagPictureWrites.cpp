#include "tagedit/TagPictureWrites.h"

#include "formats/dispatch/TagWriteAttempt.h"
#include "formats/id3v2/Id3v2Component.h"
#include "formats/mpeg/Id3libTags.h"
#include "platform/SafeFile.h"

namespace sv {

namespace {

// The reason given when id3lib would drop frames of the tag it rewrites.
constexpr const char* PicturesUnsafe = "its pictures cannot be changed safely";

}  // namespace

void AddTagPictures(TagWriteAttempt& attempt, const std::string& path,
                    const std::vector<PictureFile>& pictures) {
    std::vector<ID3v2Picture> frames;
    frames.reserve(pictures.size());
    for (const PictureFile& picture : pictures) frames.push_back({picture.mime, picture.data});
    attempt.step(ID3v2TagName(path), [&] {
        if (!AddID3v2Pictures(path, frames, ID3v2FrameCount(path)))
            throw platform::FileError(path, PicturesUnsafe);
    });
}

size_t DeleteTagPictures(const std::string& path) {
    return TagWriteAttempt(path).step(ID3v2TagName(path), [&] {
        const std::optional<size_t> removed = DeleteID3v2Pictures(path, ID3v2FrameCount(path));
        if (!removed)
            throw platform::FileError(path, PicturesUnsafe);
        return *removed;
    });
}

std::optional<size_t> DeleteTagPicturesAt(const std::string& path, const std::vector<size_t>& positions) {
    return DeleteID3v2PicturesAt(path, positions, ID3v2FrameCount(path));
}

}  // namespace sv
