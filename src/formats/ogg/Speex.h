#pragma once
// Speex files (and Ogg Vorbis files read the same way): stream properties and
// the stream's comment list.
#include <array>
#include <cstdint>
#include <string>

#include "formats/io/ByteSource.h"
#include "formats/vorbiscomment/VorbisComment.h"

namespace sv {

class TSpeex {
  public:
    static constexpr std::array<const char*, 3> VORBIS_MODE{"Unknown", "Mono", "Stereo"};

    TSpeex() { FResetData(); }

    uint64_t FileSize = 0;
    uint8_t ChannelModeID = 0;
    uint16_t SampleRate = 0;
    uint16_t BitRateNominal = 0;  // kbit/s; Speex headers give none
    uint64_t Samples = 0;
    std::string Version;
    bool IsSpeex = false;
    TVorbisComment Comments;

    void FResetData();
    // False, with everything empty, when the file is not an Ogg stream whose
    // first packet is a Speex or Vorbis header. Throws platform::FileError when
    // the file cannot be read.
    bool ReadFromFile(const std::string& fileName);
    bool ReadFromStream(const ByteSource& source);

    double Duration() const;   // seconds
    uint16_t BitRate() const;  // kbit/s
    bool FIsValid() const;
    double FGetRatio() const;
    // "Unknown" for channel counts the names do not cover.
    std::string ChannelMode() const;
    std::string EncoderType() const { return IsSpeex ? "Speex" : "Ogg Vorbis"; }
    std::string GetVendor() const { return Comments.Vendor; }
    std::string EncoderVersion() const { return IsSpeex ? Version : "NA"; }
};

}  // namespace sv
