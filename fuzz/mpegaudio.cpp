// Fuzz entry point: the MPEG audio stream reader (with the tags it reads on the
// way) over arbitrary bytes, and every figure derived from what it found.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "formats/mpeg/MpegAudio.h"
#include "formats/records/FileTags.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sv::TMPEGaudio mpeg;
    mpeg.ReadFromStream(sv::MemoryByteSource(std::string_view(reinterpret_cast<const char*>(data), size)));
    const double duration = mpeg.FGetDuration();
    if (std::isnan(duration) || std::isnan(mpeg.FGetRatio()) || duration < 0)
        std::abort();
    sv::DurationText(duration);
    mpeg.FGetBitRate();
    mpeg.FGetFrames();
    mpeg.FGetSamples();
    mpeg.FGetEncoder();
    mpeg.FGetChannelMode();
    mpeg.FGetEmphasis();
    return 0;
}
