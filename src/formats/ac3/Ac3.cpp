#include "formats/ac3/Ac3.h"

#include <array>

#include "formats/apetag/ApeTag.h"
#include "formats/io/FileRewrite.h"

namespace sv {
namespace {

constexpr size_t HeaderSize = 7;  // sync word, CRC, rate codes, stream id, channel mode

// kbit/s by frame-size code shr 1.
constexpr std::array<uint16_t, 19> BIRATES{32,  40,  48,  56,  64,  80,  96,  112, 128, 160,
                                           192, 224, 256, 320, 384, 448, 512, 576, 640};
constexpr std::array<uint32_t, 4> SampleRates{48000, 44100, 32000, 0};

// Full-bandwidth channels by the byte that begins with the 3-bit channel mode.
uint8_t channelsOf(uint8_t modeByte) {
    if (modeByte < 32)
        return 2;  // two independent mono channels
    if (modeByte < 64)
        return 1;
    if (modeByte < 96)
        return 2;
    if (modeByte < 160)
        return 3;
    if (modeByte < 224)
        return 4;
    return 5;
}

}  // namespace

void TAC3::FResetData() {
    *this = TAC3{};
}

bool TAC3::ReadFromFile(const std::string& fileName) {
    const FileByteSource source(fileName);
    RequireOpen(source, fileName);
    return ReadFromStream(source);
}

bool TAC3::ReadFromStream(const ByteSource& source) {
    FResetData();
    const std::string header = source.read(0, HeaderSize);
    if (header.size() < HeaderSize || header.compare(0, 2, "\x0B\x77") != 0)
        return false;
    const auto rateByte = static_cast<uint8_t>(header[4]);
    const size_t rateIndex = (rateByte & 0x3F) >> 1;
    if (rateIndex >= BIRATES.size())
        return false;  // a reserved frame-size code: no bit rate, no duration

    FileSize = source.size();
    Valid = true;
    SampleRate = SampleRates[rateByte >> 6];
    BitRate = BIRATES[rateIndex];
    Channels = channelsOf(static_cast<uint8_t>(header[6]));
    BitsPerSample = 16;
    // Tags an earlier program appended are not part of the stream.
    Duration = (FileSize - TAPETag::TagBytesAtEnd(source)) * 8.0 / 1000 / BitRate;
    return true;
}

double TAC3::FGetRatio() const {
    return FileSize / (SampleRate * Duration * Channels * 2 + 44) * 100;
}

}  // namespace sv
