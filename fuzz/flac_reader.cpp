// Fuzz entry point: the FLAC reader over arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "formats/flac/FlacFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sv::TFLACfile flac;
    flac.ReadFromStream(sv::MemoryByteSource(std::string_view(reinterpret_cast<const char*>(data), size)));
    flac.FGetDuration();
    flac.FGetRatio();
    flac.FGetChannelMode();
    return 0;
}
