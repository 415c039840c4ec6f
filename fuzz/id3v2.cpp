// Fuzz entry point: the light ID3v2 reader over arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "formats/id3/Id3v2.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sv::TID3v2 tag;
    tag.ReadFromStream(sv::MemoryByteSource(std::string_view(reinterpret_cast<const char*>(data), size)));
    return 0;
}
