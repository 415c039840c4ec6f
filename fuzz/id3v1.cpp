// Fuzz entry point: the ID3v1 tag and Lyrics3 block reader over arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "formats/id3v1/Id3v1.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sv::TID3v1 tag;
    tag.ReadFromStream(sv::MemoryByteSource(std::string_view(reinterpret_cast<const char*>(data), size)));
    tag.Title();
    tag.Comment();
    tag.Lyrics();
    tag.Genre();
    return 0;
}
