#pragma once
// The pictures of the open tag, one per picture type, as bytes with the name
// of their image format. Nothing here decodes an image: the desktop layer
// does that when it shows one, so a picture it cannot read never stops a tag
// from opening.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/id3v2/Id3PropertyViews.h"
#include "formats/id3v2/frames/Id3PictureFrame.h"

namespace sv {

struct TJvID3Picture {
    std::vector<uint8_t> Data;  // the encoded image; empty for none
    std::string Format;         // the image format's name, for example "jpeg" or "png"
    bool Empty() const { return Data.empty(); }
    bool operator==(const TJvID3Picture&) const = default;
};

class TJvID3Pictures : public TJvID3Persistent {
  public:
    using TJvID3Persistent::TJvID3Persistent;
    const TJvID3Picture& GetPicture(TJvID3PictureType type) const { return FPictures.at(type); }
    // Takes a copy and puts it into the tag's frame of the type (added when
    // missing) while the controller is active.
    void SetPicture(TJvID3PictureType type, const TJvID3Picture& picture);
    // Fills every picture from the tag's frame of its type.
    void RetrievePictures();
    void RemovePictures();

  private:
    void PictureToFrame(TJvID3PictureType type);
    std::array<TJvID3Picture, kID3PictureTypeCount> FPictures;
};

// The descriptions of the picture frames, by picture type.
class TJvID3PicturesDesc : public TJvID3Persistent {
  public:
    using TJvID3Persistent::TJvID3Persistent;
    std::string GetText(TJvID3PictureType type) const;
    void SetText(TJvID3PictureType type, const std::string& text);
};

class TJvID3Images : public TJvID3Persistent {
  public:
    explicit TJvID3Images(TJvID3Controller* controller)
        : TJvID3Persistent(controller), Pictures(controller), Infos(controller) {}
    TJvID3Pictures Pictures;
    TJvID3PicturesDesc Infos;
};

// The MIME type a picture of the format is stored with.
std::string ID3_PictureFormatToMIMEType(const std::string& format);

}  // namespace sv
