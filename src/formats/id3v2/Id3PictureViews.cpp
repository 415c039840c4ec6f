#include "formats/id3v2/Id3PictureViews.h"

#include "formats/id3v2/Id3Controller.h"
#include "formats/id3v2/Id3GenreMimeTexts.h"
#include "formats/id3v2/Id3TermCompare.h"

namespace sv {
std::string ID3_PictureFormatToMIMEType(const std::string& format) {
    std::string f = format;
    for (char& c : f) c = id3::foldAscii(c);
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

void TJvID3Pictures::RetrievePictures() {
    for (int t = 0; t < kID3PictureTypeCount; ++t) {
        const auto* frame = TJvID3PictureFrame::Find(FController, static_cast<TJvID3PictureType>(t));
        TJvID3Picture& picture = FPictures[static_cast<size_t>(t)];
        if (frame)
            picture = {frame->Data(), MIMETypeToExt(frame->MIMEType()).substr(1)};
        else
            picture = {};
    }
}

void TJvID3Pictures::RemovePictures() {
    FPictures.fill({});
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
