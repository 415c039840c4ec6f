#pragma once
// True Audio (".tta") stream header, and the ID3 and APE tags the file carries.
#include <cstdint>
#include <string>

#include "formats/apetag/ApeTag.h"
#include "formats/id3/Id3v2.h"
#include "formats/id3v1/Id3v1.h"
#include "formats/io/ByteSource.h"

namespace sv {

class TTTA {
  public:
    TTTA() { FResetData(); }

    uint64_t FileSize = 0;
    bool Valid = false;
    uint16_t AudioFormat = 0;
    uint16_t Channels = 0;
    uint16_t BitsPerSample = 0;
    uint32_t SampleRate = 0;
    uint32_t Samples = 0;
    uint32_t CRC32 = 0;
    double BitRate = 0;   // kbit/s, over the whole file, tags included
    double Duration = 0;  // seconds
    TID3v1 ID3v1;
    TID3v2 ID3v2;
    TAPETag APEtag;

    void FResetData();
    // False when the file is not True Audio, is cut short in its header, or has
    // a sample rate of 0. Errors in opening or reading pass as exceptions.
    bool ReadFromFile(const std::string& fileName);
    bool ReadFromStream(const ByteSource& source);

    double FGetRatio() const;  // percent
};

}  // namespace sv
