// Fuzz entry point: the Ogg Vorbis reader over arbitrary bytes, and every packet
// of the stream followed across its pages.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "formats/ogg/OggPages.h"
#include "formats/ogg/OggVorbis.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const sv::MemoryByteSource source(std::string_view(reinterpret_cast<const char*>(data), size));
    sv::TOggVorbis ogg;
    if (ogg.ReadFromStream(source)) {
        ogg.FGetDuration();
        ogg.FGetBitRate();
        ogg.FIsValid();
        ogg.FGetRatio();
        ogg.FGetChannelMode();
    }
    sv::OggPacketReader reader(source, 0);
    sv::OggPacket packet;
    while (reader.Next(packet)) sv::OggPacketSource(source, packet).read(0, 64);
    return 0;
}
