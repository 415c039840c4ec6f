#pragma once
// MPEG audio stream reader: finds the first frame (within FirstFrameSearchBytes
// after the ID3v2 tag), decodes its header, reads a Xing or VBRI header of
// variable-bit-rate files (or the Info header of constant-bit-rate ones), and
// derives bit rate, sample rate and play time.
#include <array>
#include <cstdint>
#include <string>

#include "formats/apetag/ApeTag.h"
#include "formats/id3/Id3v2.h"
#include "formats/id3v1/Id3v1.h"
#include "formats/io/ByteSource.h"

namespace sv {

struct FrameData {
    bool Found = false;
    uint64_t Position = 0;  // of the frame in the file once the read is done
    uint16_t Size = 0;      // frame length in bytes
    bool ZeroSideInfo = false;
    std::array<uint8_t, 4> HeaderBytes{};
    uint8_t VersionCode = 0;  // 0 MPEG 2.5, 1 reserved, 2 MPEG 2, 3 MPEG 1
    uint8_t LayerCode = 0;    // 0 reserved, 1 Layer III, 2 Layer II, 3 Layer I
    bool HasCRC = false;
    uint16_t BitRateIndex = 0;
    uint16_t SampleRateIndex = 0;
    bool PaddingFlag = false;
    bool PrivateFlag = false;
    uint8_t ChannelModeCode = 0;  // 0 stereo, 1 joint stereo, 2 dual channel, 3 mono, 4 unknown
    uint8_t ModeExtension = 0;
    bool CopyrightFlag = false;
    bool OriginalFlag = false;
    uint8_t EmphasisCode = 0;
};

struct VBRData {
    bool Found = false;
    std::string Marker;  // "Xing", "Info" (its twin of constant-bit-rate streams) or "VBRI"
    uint32_t FrameCount = 0;
    uint32_t ByteCount = 0;
    uint8_t Quality = 0;
    std::string VendorText;
    uint16_t AudioBitRate = 0;  // "Info": table bit rate of the frame after the header
};

enum MPEGEncoder : int { meUnknown, meXing, meFhG, meLAME, meBlade, meGoGo, meShine, meQDesign };

class TMPEGaudio {
  public:
    TMPEGaudio() { FResetData(); }

    uint64_t FileLength = 0;
    std::string EncoderSignature;
    VBRData VBRHeader;
    FrameData FirstFrame;
    uint64_t AudioStart = 0;
    uint64_t AudioEnd = 0;  // file length less the trailing ID3v1 tag and Lyrics3 block
    TID3v1 TagV1;
    TID3v2 TagV2;
    TAPETag TagAPE;  // reset only; the stream reader does not fill it

    void FResetData();
    // False when the file cannot be opened or a read fails; true otherwise, also
    // when no frame was found (every value is then zero).
    bool ReadFromFile(const std::string& fileName);
    bool ReadFromStream(const ByteSource& source);
    // As ReadFromFile, for the stream alone: of the tags only where they lie
    // (TagV2's Exists and Size, TagV1's Exists and TagSize), not their texts.
    bool ReadStreamFromFile(const std::string& fileName);

    uint16_t FGetBitRate() const;     // kbit/s
    uint16_t FGetSampleRate() const;  // Hz
    double FGetDuration() const;      // seconds
    uint32_t FGetFrames() const;
    uint64_t FGetSamples() const;
    bool FGetValid() const;
    double FGetRatio() const;
    std::string FGetVersion() const;
    std::string FGetLayer() const;
    std::string FGetChannelMode() const;
    std::string FGetEmphasis() const;
    MPEGEncoder FGetEncoderID() const;
    std::string FGetEncoder() const;

  private:
    bool read(const ByteSource& source, bool tagTexts);
    void readStream(const ByteSource& source, bool tagTexts);
    uint16_t constantBitRate() const;
};

}  // namespace sv
