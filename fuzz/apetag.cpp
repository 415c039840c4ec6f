// Fuzz entry point: the APE tag reader over arbitrary bytes, and the tag it
// read written back out, which reads back the same: its items and the bytes of
// those that could not be told apart.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/apetag/ApeTag.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sv::TAPETag tag;
    tag.ReadFromStream(sv::MemoryByteSource(std::string_view(reinterpret_cast<const char*>(data), size)));
    tag.SeekField("Artist");
    if (tag.Exists) {
        const std::string written = tag.Serialize();
        sv::TAPETag again;
        again.ReadFromStream(sv::MemoryByteSource(written));
        if (again.Fields != tag.Fields || again.Unread != tag.Unread || again.UnreadCount != tag.UnreadCount)
            __builtin_trap();
    }
    return 0;
}
