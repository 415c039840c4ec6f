// Fuzz entry point: the APE tag reader over arbitrary bytes, and the tag it
// read written back out.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "formats/apetag/Apetag.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sv::TAPETag tag;
    tag.ReadFromStream(sv::MemoryByteSource(std::string_view(reinterpret_cast<const char*>(data), size)));
    tag.SeekField("Artist");
    if (tag.Exists)
        tag.Serialize();
    return 0;
}
