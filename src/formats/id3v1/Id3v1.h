#pragma once
// The 128-byte ID3v1 tag at the end of a file and the Lyrics3 v2 block that may
// stand before it. Texts are ISO-8859-1 on disk and UTF-8 here.
#include <cstdint>
#include <string>
#include <vector>

#include "formats/id3v1/Lyrics3Block.h"
#include "formats/io/ByteSource.h"

namespace sv {

class TID3v1 {
  public:
    TID3v1() { ResetData(); }

    void ResetData();
    // False only when an error occurred while reading; what was read stays.
    bool ReadFromFile(const std::string& fileName);
    bool ReadFromStream(const ByteSource& source);
    // Without `fieldsWanted` only Exists and the Lyrics3 size are learnt.
    bool ReadTag(const ByteSource& source, bool fieldsWanted);

    bool Exists = false;
    uint8_t TagVersion = 1;  // 1 for ID3v1.0, 2 for ID3v1.1
    uint8_t Track = 0;       // 0 = none
    uint8_t GenreID = 255;   // 255 = none
    bool HasLyrics3 = false;
    uint32_t Lyrics3Size = 0;  // the block's own size digits

    // Each returns the long form (from the Lyrics3 block) when one is held.
    std::string Title() const;
    std::string Artist() const;
    std::string Album() const;
    std::string Comment() const;
    std::string Year() const;
    std::string Genre() const;  // empty for genre numbers of 148 and above
    std::string TrackString() const;
    std::string Lyrics() const;
    std::string LyricsAuthor() const;
    bool HasLyrics() const;
    std::string LongTitle() const;
    std::string LongComment() const;

    // The whole Lyrics3 block's length, and all bytes at the end that are not audio.
    uint32_t Lyrics2Size() const { return Lyrics3Size > 0 ? Lyrics3Size + 15 : 0; }
    uint32_t TagSize() const { return Lyrics2Size() + (Exists ? 128 : 0); }

  private:
    struct Text {
        std::string shortForm;
        std::string longForm;  // set when the text is longer than the tag field
    };
    static void setText(Text& text, const std::string& latin1);
    void readLyrics3Fields(const std::vector<Lyrics3Field>& fields);

    // Stored as read (ISO-8859-1); converted when asked.
    Text title_, artist_, album_, comment_;
    std::string year_, lyrics_, lyricsAuthor_;
};

}  // namespace sv
