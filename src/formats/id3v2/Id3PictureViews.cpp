/*
 * Holds one picture per type in memory and copies it to and from the picture frames of the
 * controller's tag. RetrievePictures fills the copies from the frames, SetPicture goes the other
 * way, and descriptions are read from and written to the frames directly.
 */
#include "formats/id3v2/Id3PictureViews.h"

#include "formats/id3v2/Id3Controller.h"
#include "formats/id3v2/Id3GenreMimeTexts.h"
#include "formats/id3v2/Id3TermCompare.h"

namespace sv {
std::string ID3_PictureFormatToMIMEType(const std::string& format) {
    std::string f = format;
    for (char& c : f) c = id3::foldAscii(c);
    // Searches for a part of the name, so ".JPG" and "jpg" both count as JPEG.
    const auto has = [&f](const char* part) { return f.find(part) != std::string::npos; };
    if (has("jpg") || has("jpeg"))
        return "image/jpeg";
    if (has("bmp") || has("bitmap"))
        return "image/bitmap";
    if (has("gif"))
        return "image/gif";
    // Formats beyond those three keep their name rather than a bare "image/".
    return "image/" + f;
}

void TJvID3Pictures::SetPicture(TJvID3PictureType type, const TJvID3Picture& picture) {
    // at() throws for a type out of range before a frame is touched; the copy is kept even while
    // the controller is inactive.
    FPictures.at(type) = picture;
    PictureToFrame(type);
}

void TJvID3Pictures::PictureToFrame(TJvID3PictureType type) {
    if (!ControllerActive())
        return;
    const TJvID3Picture& picture = FPictures.at(type);
    auto& frame = TJvID3PictureFrame::FindOrCreate(FController, type);
    frame.SetData(picture.Data.data(), picture.Data.size());
    frame.SetMIMEType(ID3_PictureFormatToMIMEType(picture.Format));
}

// One pass over the frames, as every file of a scan opens: each type takes the
// first picture frame of its type.
void TJvID3Pictures::RetrievePictures() {
    // Comes first so that types without a frame, or all types while inactive, end up empty.
    RemovePictures();
    if (!ControllerActive())
        return;
    std::array<bool, kID3PictureTypeCount> taken{};
    const TJvID3Frames& frames = FController->Frames();
    for (int i = 0; i < frames.GetCount(); ++i) {
        if (frames.GetFrame(i)->FrameID() != fiPicture)
            continue;
        const auto* frame = dynamic_cast<const TJvID3PictureFrame*>(frames.GetFrame(i));
        // The type indexes two arrays below, so one out of range is skipped; a later frame of a
        // taken type is ignored.
        if (!frame || frame->PictureType() >= kID3PictureTypeCount || taken[frame->PictureType()])
            continue;
        taken[frame->PictureType()] = true;
        // substr(1) drops the dot: "image/jpeg" gives ".jpg" and then "jpg".
        FPictures[frame->PictureType()] = {frame->Data(), MIMETypeToExt(frame->MIMEType()).substr(1)};
    }
}

void TJvID3Pictures::RemovePictures() {
    for (TJvID3Picture& picture : FPictures) {
        picture.Data.clear();
        picture.Format.clear();
    }
}

std::string TJvID3PicturesDesc::GetText(TJvID3PictureType type) const {
    const auto* frame = TJvID3PictureFrame::Find(FController, type);
    return frame ? frame->Description() : std::string();
}

void TJvID3PicturesDesc::SetText(TJvID3PictureType type, const std::string& text) {
    if (ControllerActive())
        TJvID3PictureFrame::FindOrCreate(FController, type).SetDescription(text);
}

}  // namespace sv
