#pragma once
// Writes the text attributes of a WMA file. The attributes are stored where
// TWMAfile reads them back; the rest of the file is kept byte for byte.
#include <cstdint>
#include <string>
#include <vector>

namespace sv {

struct TTagsData {
    std::u16string EncodedBy, SDKVersion, Genre, Author, Title, AlbumTitle, Composer, URL, TrackNumber, Year,
        Copyright, OriginalArtist, Description, Lyrics;
    uint32_t Bitrate = 0;   // bit/s
    uint32_t FileSize = 0;  // bytes
    uint32_t Duration = 0;  // milliseconds
    bool IsVBR = false;
};

class TWMATagEditor {
  public:
    TWMATagEditor();

    // Writes the attributes of TagsData named in Written: a text replaces every
    // attribute the reader shows in its place, one attribute per value (the
    // texts other than the description and the lyrics hold several values
    // joined by the value separator; the first of Author, Title or Copyright
    // goes into the content description, the others follow as attributes of
    // that name); an empty text deletes them. Every other attribute stays as
    // stored. A header that fits the old one's bytes (its padding taking up the
    // difference) is written in place, otherwise the file is rewritten through
    // a temporary file; on any failure it is left as it was and a
    // platform::FileError naming it is thrown. Returns true when written.
    bool SaveToFile(const std::string& fileName);

    TTagsData TagsData;
    // The thirteen text attributes at first.
    std::vector<std::u16string TTagsData::*> Written;
};

}  // namespace sv
