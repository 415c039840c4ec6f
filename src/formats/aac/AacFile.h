#pragma once
// AAC (".aac") files in ADIF or ADTS form, and the ID3 and APE tags they carry.
#include <cstdint>
#include <string>

#include "formats/apetag/ApeTag.h"
#include "formats/id3/Id3v2.h"
#include "formats/id3v1/Id3v1.h"
#include "formats/io/ByteSource.h"

namespace sv {

class TAACfile {
  public:
    TAACfile() { FResetData(); }

    uint64_t FileSize = 0;
    uint8_t HeaderTypeID = 0;   // 0 unknown, 1 ADIF, 2 ADTS
    uint8_t MPEGVersionID = 0;  // 1 MPEG-2, 2 MPEG-4
    uint8_t ProfileID = 0;      // 1 Main, 2 LC, 3 SSR, 4 LTP
    uint8_t Channels = 0;
    uint32_t SampleRate = 0;
    uint32_t BitRate = 0;       // bit/s
    uint8_t BitRateTypeID = 0;  // 1 CBR, 2 VBR
    uint32_t TotalFrames = 0;
    TID3v1 ID3v1;
    TID3v2 ID3v2;
    TAPETag APEtag;

    void FResetData();
    // False when the file or one of its tags cannot be read.
    bool ReadFromFile(const std::string& fileName);
    bool ReadFromStream(const ByteSource& source);

    double FGetDuration() const;  // seconds
    bool FIsValid() const;
    double FGetRatio() const;  // percent
    std::string FGetHeaderType() const;
    std::string FGetMPEGVersion() const;
    std::string FGetProfile() const;
    std::string FGetBitRateType() const;

  private:
    void readADIF(const ByteSource& source);
    void readADTS(const ByteSource& source);
};

}  // namespace sv
