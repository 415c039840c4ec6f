#pragma once
// A light reader of the ID3v2 tag at the start of a file (versions 2.2 to 2.4):
// its size, so that stream readers can skip it, and seventeen text frames.
#include <array>
#include <cstdint>
#include <string>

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
    std::string TrackText, Year, Genre, Comment, Composer, Encoder, Copyright, Language, Link, SizeText;

  private:
    static constexpr size_t FrameCount = 17;
    using FrameTexts = std::array<std::string, FrameCount + 1>;  // index 0 unused
    void readFrames(const ByteSource& source, FrameTexts& frames) const;
    void fillProperties(const FrameTexts& frames);
};

}  // namespace sv
