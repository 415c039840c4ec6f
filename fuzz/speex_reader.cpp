// Fuzz entry point: the Speex reader over arbitrary bytes, and its comment list
// written back out.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/ogg/Speex.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sv::TSpeex speex;
    if (speex.ReadFromStream(
            sv::MemoryByteSource(std::string_view(reinterpret_cast<const char*>(data), size)))) {
        speex.Duration();
        speex.BitRate();
        speex.FIsValid();
        speex.ChannelMode();
        for (size_t i = 0; i < speex.Comments.Count(); ++i) speex.Comments.GetValueI(i);
        std::string saved;
        speex.Comments.SaveToStream(saved);
    }
    return 0;
}
