#pragma once
// AC-3 (".ac3") streams: properties from the first frame's header.
#include <cstdint>
#include <string>

#include "formats/io/ByteSource.h"

namespace sv {

class TAC3 {
  public:
    TAC3() = default;

    uint64_t FileSize = 0;
    bool Valid = false;
    uint8_t Channels = 0;  // the low-frequency channel is not counted
    uint8_t BitsPerSample = 0;
    uint32_t SampleRate = 0;
    uint16_t BitRate = 0;  // kbit/s
    double Duration = 0;   // seconds

    void FResetData();
    // False when the file does not begin with an AC-3 frame whose frame-size
    // code is in the standard's table. Errors in opening or reading pass as
    // exceptions.
    bool ReadFromFile(const std::string& fileName);
    bool ReadFromStream(const ByteSource& source);

    double FGetRatio() const;  // percent
};

}  // namespace sv
