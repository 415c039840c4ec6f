#pragma once
// The format header of a WAVE file: stream properties for the catalog, and the
// format tag that tells MPEG Layer 3 data inside a WAVE file from PCM.
#include <cstdint>
#include <string>

#include "formats/io/ByteSource.h"

namespace sv {

// Format tag of MPEG Layer 3 data inside a WAVE file.
inline constexpr uint16_t WaveFormatMPEGLayer3 = 85;

class TWAVfile {
  public:
    TWAVfile() = default;

    bool Valid = false;
    uint32_t FormatSize = 0;
    uint16_t FormatID = 0;
    uint8_t ChannelNumber = 0;
    uint32_t SampleRate = 0;
    uint32_t BytesPerSecond = 0;
    uint16_t BlockAlign = 0;
    uint8_t BitsPerSample = 0;
    // Data bytes present div block alignment; for compressed data the sample
    // count of the "fact" chunk (0 without one)
    uint64_t SampleNumber = 0;
    uint64_t HeaderSize = 0;  // position of the sample data
    uint64_t FileSize = 0;    // RIFF size + 8, never more than the bytes present
    std::string FileName;
    double BitRate = 0;  // kbit/s

    void FResetData();
    // False when the file cannot be opened or read, is too short for a header,
    // or has a block alignment of 0 (no sample count can follow from it). A file
    // of another kind gives true with Valid false.
    bool ReadFromFile(const std::string& fileName);
    bool ReadFromStream(const ByteSource& source);

    std::string FGetFormat() const;
    std::string FGetChannelMode() const;
    double FGetDuration() const;  // seconds
    double FGetRatio() const;     // percent
};

}  // namespace sv
