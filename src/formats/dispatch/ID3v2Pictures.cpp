/*
 * Listing walks the picture frames through a TJvID3v2 and swallows failures. Both writes instead
 * run as a step named after the file's ID3v2 tag: adding joins the caller's attempt, removing
 * makes its own.
 */
#include "formats/dispatch/ID3v2Pictures.h"

#include "formats/dispatch/TagWriteAttempt.h"
#include "formats/id3/Id3Routines.h"
#include "formats/id3/Id3libTags.h"
#include "formats/id3v2/Id3v2Component.h"
#include "formats/id3v2/frames/Id3PictureFrame.h"
#include "platform/SafeFile.h"

namespace sv {

std::vector<TagPicture> ReadTagPictures(const std::string& path) {
    std::vector<TagPicture> pictures;
    try {
        TJvID3v2 id3v2;
        id3v2.SetFileName(path);
        id3v2.Open();
        if (!id3v2.Active())
            return pictures;
        TJvID3Frame* frame = nullptr;
        for (bool found = id3v2.FindFirstFrame(fiPicture, frame); found;
             found = id3v2.FindNextFrame(fiPicture, frame)) {
            const auto* picture = dynamic_cast<const TJvID3PictureFrame*>(frame);
            // The cast gives null for a frame of another class; the walk goes on past it.
            if (picture == nullptr || picture->IsOpaque())  // kept as stored: nothing to show
                continue;
            const std::vector<uint8_t>& data = picture->Data();
            // Building the string from a range keeps zero bytes inside the image.
            pictures.push_back(
                {picture->MIMEType(), picture->Description(), std::string(data.begin(), data.end())});
        }
    } catch (...) {
        // What was read so far is listed.
    }
    return pictures;
}

void AddPicturesToID3v2Tag(TagWriteAttempt& attempt, const std::string& path,
                           const std::vector<ID3v2Picture>& pictures) {
    attempt.step(ID3v2TagName(path), [&] {
        // A refusal comes back as text, empty on success, so it must be thrown for the step to
        // fail.
        if (const std::string refusal = AddID3v2Pictures(path, pictures, ID3v2FrameCount(path));
            !refusal.empty())
            throw platform::FileError(path, "its pictures cannot be changed safely: " + refusal);
    });
}

size_t RemovePicturesFromID3v2Tag(const std::string& path,
                                  const std::optional<std::vector<size_t>>& positions) {
    // The count returned by the lambda passes through step to the caller.
    return TagWriteAttempt(path).step(ID3v2TagName(path),
                                      [&] { return RemoveID3v2Pictures(path, positions); });
}

}  // namespace sv
