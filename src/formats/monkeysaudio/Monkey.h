#pragma once
// Monkey's Audio (".ape") stream header of the old (before 3.98) and the new
// (descriptor) layout, and the ID3 and APE tags the file carries.
#include <cstdint>
#include <string>

#include "formats/apetag/ApeTag.h"
#include "formats/id3/Id3v2.h"
#include "formats/id3v1/Id3v1.h"
#include "formats/io/ByteSource.h"

namespace sv {

class TMonkey {
  public:
    TMonkey() { FResetData(); }

    bool Valid = false;
    uint32_t Version = 0;  // 3990 for 3.99
    std::string VersionStr;
    uint32_t Channels = 0;
    uint32_t SampleRate = 0;
    uint32_t BitsPerSample = 0;
    uint32_t PeakLevel = 0;
    double PeakLevelRatio = 0;  // percent
    uint64_t TotalSamples = 0;
    // One thousand times the average bit rate in bit/s: callers scale by 1e-6 for kbit/s.
    double BitRate = 0;
    double Duration = 0;  // seconds
    uint32_t CompressionMode = 0;
    std::string CompressionModeStr;
    uint16_t FormatFlags = 0;
    uint64_t FileSize = 0;
    TID3v1 ID3v1;
    TID3v2 ID3v2;
    TAPETag APEtag;

    void FResetData();
    // The result is Valid. A file that cannot be read, a cut-short header and
    // impossible header sizes give false.
    bool ReadFromFile(const std::string& fileName);
    bool ReadFromStream(const ByteSource& source);

    double FGetRatio() const;  // percent

  private:
    bool readOldHeader(const ByteSource& source, uint64_t pos);
    bool readNewHeader(const ByteSource& source, uint64_t pos);
};

}  // namespace sv
