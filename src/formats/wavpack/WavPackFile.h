#pragma once
// WavPack (".wv") files: the block header of version 4 files, the RIFF form of
// version 3 files, and the APE tag at the end.
#include <cstdint>
#include <optional>
#include <string>

#include "formats/apetag/ApeTag.h"
#include "formats/io/ByteSource.h"

namespace sv {

class TWAVPackfile {
  public:
    TWAVPackfile() { FResetData(); }

    uint64_t FileSize = 0;
    bool Valid = false;
    uint32_t FormatTag = 0;
    uint32_t Version = 0;
    uint32_t Channels = 0;
    uint32_t SampleRate = 0;
    uint32_t BitsPerSample = 0;
    double BitRate = 0;   // kbit/s
    double Duration = 0;  // seconds
    std::string Encoder;  // "lossless", "hybrid lossy (high)", ...
    uint32_t TagSize = 0;
    uint64_t Samples = 0;
    // False when the stream's length was unknown to its writer and no block
    // tells it either; Samples then holds the marker of an unknown length.
    bool SamplesKnown = true;
    uint64_t BlockSamples = 0;
    TAPETag APEtag;

    void FResetData();
    // False when the file is neither a version 3 nor a version 4 WavPack file.
    // Errors in opening or reading pass as exceptions.
    bool ReadFromFile(const std::string& fileName);
    bool ReadFromStream(const ByteSource& source);

    std::string FGetChannelMode() const;

  private:
    bool readV4(const ByteSource& source);
    bool readV3(const ByteSource& source);
    bool countFitsTheBlocks() const;
    // The rate of a sample-rate sub-block in the first blocks.
    std::optional<uint32_t> customSampleRate(const ByteSource& source) const;
    // Index and samples of the last block before the tags; none when no block is found.
    std::optional<uint64_t> samplesUpToLastBlock(const ByteSource& source) const;
};

}  // namespace sv
