#pragma once
// Writes the text attributes of a WMA file. The attributes are stored where
// TWMAfile reads them back; the rest of the file is kept byte for byte.
#include <cstdint>
#include <string>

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
    // Writes the thirteen attributes of TagsData: a non-empty text replaces or
    // adds its attribute, an empty one deletes it. A header that fits the old
    // one's bytes (its padding taking up the difference) is written in place,
    // otherwise the file is rewritten through a temporary file; on any failure
    // it is left as it was and a platform::FileError naming it is thrown.
    // Returns true when written.
    bool SaveToFile(const std::string& fileName);

    TTagsData TagsData;
};

}  // namespace sv
