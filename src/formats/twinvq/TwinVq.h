#pragma once
// TwinVQ (".vqf") header and the text chunks that carry its title, author and
// other notes.
#include <cstdint>
#include <string>

#include "formats/io/ByteSource.h"

namespace sv {

class TTwinVQ {
  public:
    TTwinVQ() = default;

    bool Valid = false;
    uint8_t ChannelModeID = 0;  // 0 unknown, 1 mono, 2 stereo
    uint8_t BitRate = 0;        // kbit/s
    uint16_t SampleRate = 0;
    uint64_t FileSize = 0;
    double Duration = 0;  // seconds
    std::string Title, Comment, Author, Copyright, OriginalFile, Album;

    void FResetData();
    // False when the file cannot be read, is shorter than the header or has a
    // bit rate of 0; a file of another kind gives true with Valid false.
    bool ReadFromFile(const std::string& fileName);
    bool ReadFromStream(const ByteSource& source);

    bool FIsCorrupted() const;
    std::string FGetChannelMode() const;
    double FGetRatio() const;  // percent

  private:
    void readTextChunks(const ByteSource& source);
};

}  // namespace sv
