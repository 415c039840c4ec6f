#pragma once
// Musepack (".mpc") stream versions 4 to 8, and the ID3 and APE tags the file
// carries.
#include <cstdint>
#include <string>

#include "formats/apetag/ApeTag.h"
#include "formats/id3/Id3v2.h"
#include "formats/id3v1/Id3v1.h"
#include "formats/io/ByteSource.h"

namespace sv {

class TMPEGplus {
  public:
    TMPEGplus() { FResetData(); }

    bool Valid = false;
    uint8_t ChannelModeID = 0;  // 1 stereo, 2 joint stereo
    uint64_t FileSize = 0;
    uint32_t FrameCount = 0;
    uint32_t SampleRate = 0;
    uint16_t BitRate = 0;       // kbit/s, stored by old stream versions only
    uint8_t StreamVersion = 0;  // 4, 5, 6, 7, 71 or 8
    uint64_t SampleCount = 0;   // stream version 8: the samples played (no frame count)
    uint8_t ProfileID = 0;
    std::string Encoder;
    TID3v1 ID3v1;
    TID3v2 ID3v2;
    TAPETag APEtag;

    void FResetData();
    // False when the file cannot be read or is shorter than a stream header.
    bool ReadFromFile(const std::string& fileName);
    bool ReadFromStream(const ByteSource& source);

    uint16_t FGetBitRate() const;  // the stored rate, else the average over the audio bytes
    double FGetDuration() const;   // seconds
    bool FIsCorrupted() const;
    double FGetRatio() const;  // percent
    std::string FGetStreamStreamVersionString() const;
    std::string FGetChannelMode() const;
    std::string FGetProfile() const;

  private:
    bool readVersion8(const ByteSource& source, uint64_t packetsStart);
    double audibleSamples() const;
};

}  // namespace sv
