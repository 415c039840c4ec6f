#pragma once
// ID3v2 path for the stream readers and the player: where the leading tag ends, the texts a player shows.
// A light reader of the ID3v2 tag at the start of a file (versions 2.2 to 2.4)
// that builds no frames; a catalog row's tags come from the ID3 engine
// (docs/ARCHITECTURE.md, "The three ID3v2 paths").
#include <array>
#include <cstdint>
#include <string>

#include "formats/id3v2/Id3FrameIds.h"
#include "formats/io/ByteSource.h"

namespace sv {

class TID3v2 {
  public:
    TID3v2() { ResetData(); }

    void ResetData();
    // False when the first 10 bytes cannot be read; true otherwise.
    bool ReadFromFile(const std::string& fileName);
    bool ReadFromStream(const ByteSource& source);
    // As ReadFromStream, of the header alone: Exists, TagVersion and Size.
    bool ReadHeader(const ByteSource& source);

    bool Exists = false;  // the file begins with "ID3"
    uint8_t TagVersion = 0;
    uint32_t Size = 0;  // whole tag with its header; 0 when that exceeds the file
    std::string Title, Artist, Album;
    uint16_t Track = 0;
    std::string TrackText, Year, Genre, Comment, Link;

  private:
    // The stored frames that the texts are taken from (encoding byte first), by frame ID.
    using FrameTexts = std::array<std::string, kID3FrameIDCount>;
    void readFrames(const ByteSource& source, FrameTexts& frames) const;
    void fillProperties(const FrameTexts& frames);
};

}  // namespace sv
