#pragma once
// The MPEG audio information of the file behind an ID3v2 tag: the first frame
// header after the tag, a Xing or Info header in that frame, and the stream's
// bit rate, frame count, frame length and play time derived from them.
#include <cstdint>

#include "formats/io/ByteSource.h"

namespace sv {

enum TJvID3MPEGHeaderFlag : uint8_t { mhfProtected, mhfPrivate, mhfCopyrighted, mhfOriginal };

class TJvID3FileInfo {
  public:
    void Reset() { *this = {}; }
    // Searches the source from `start` for the first frame header, within
    // FirstFrameSearchBytes. A read error of the source passes to the caller.
    void Read(const ByteSource& source, uint64_t start);
    bool IsValid() const { return HeaderPosition >= 0 && Layer != 0 && Version != 1; }

    int64_t ByteCount = 0;
    int Bitrate = 0;          // kbit/s; -1 invalid index, -2 free format
    uint8_t HeaderFlags = 0;  // bit n for TJvID3MPEGHeaderFlag n
    int ChannelMode = 0;
    int Emphasis = 0;
    int64_t FileSize = 0;
    int FrameCount = 0;
    int FrameLength = 0;
    bool HasID3v1 = false;
    int64_t HeaderPosition = -1;
    bool IsVBR = false;
    int Layer = 0;  // 1 Layer III, 2 Layer II, 3 Layer I
    int LengthInSec = 0;
    int ModeExtension = 0;
    int PaddingSize = 0;
    int SamplingRate = 0;
    int Version = 0;  // 3 MPEG 1, 2 MPEG 2, 0 MPEG 2.5, 1 reserved

  private:
    void ParseMPEGTag(const uint8_t* b);
    void ParseVbrTag(const uint8_t* b);
    void Calc();
};

}  // namespace sv
