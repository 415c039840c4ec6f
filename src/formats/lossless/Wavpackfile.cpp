/*
 * Reads the stream facts of a WavPack file, choosing the parser by the first four bytes: "RIFF"
 * leads to version 3, "wvpk" to version 4, and anything else is refused. The APE tag is read
 * first, since both parsers take its size off the file size to work out the bit rate. Version 4
 * takes its facts from the block header at the start, while version 3 walks the RIFF chunks and
 * lets the WavPack header inside the data chunk replace much of what the format chunk said.
 */
#include "formats/lossless/Wavpackfile.h"

#include <array>

#include "formats/io/BinaryText.h"
#include "formats/riff/RiffChunks.h"
#include "formats/io/FileRewrite.h"

namespace sv {
namespace {

constexpr size_t V4HeaderSize = 32;
constexpr size_t V3HeaderSize = 36;
constexpr size_t ModeSearchSize = 4096;
constexpr size_t RiffHeaderSize = 12;
constexpr uint32_t MinFormatSize = 16;
constexpr uint32_t DefaultSampleRate = 44100;

constexpr std::array<uint32_t, 15> SampleRates{6000,  8000,  9600,  11025, 12000, 16000, 22050, 24000,
                                               32000, 44100, 48000, 64000, 88200, 96000, 192000};

// Version 4 block flags.
constexpr uint32_t V4Mono = 4;
constexpr uint32_t V4Hybrid = 8;
// Version 3 header flags.
constexpr uint16_t V3Mono = 0x01;
constexpr uint16_t V3Fast = 0x02;
constexpr uint16_t V3High = 0x10;
constexpr uint16_t V3Lossless = 0x80;
constexpr uint16_t V3Hybrid = 0x400;
constexpr uint16_t V3ExtraHigh = 0x8000;

// The encoder's mode, from the byte after the first 0x65 0x02 pair after the header.
const char* modeSuffix(uint8_t mode) {
    switch (mode) {
        case 8:
            return " (high)";
        case 0:
            return " (normal)";
        case 2:
            return " (fast)";
        case 6:
            return " (very fast)";
        default:
            return "";
    }
}

// Zero bits means lossless, where the extra high flag counts only beside the high flag. Otherwise
// the hybrid flag is looked at before the bit count: without it, bits of 1 with the high flag give
// "4-bit lossy high", and high wins when fast is set as well.
std::string v3Encoder(uint16_t bits, uint16_t flags) {
    if (bits == 0) {
        if (!(flags & V3High))
            return "lossless (fast mode)";
        return (flags & V3ExtraHigh) ? "lossless (high mode)" : "lossless";
    }
    if (flags & V3Hybrid) {
        std::string text = "hybrid";
        text += (flags & V3Lossless) ? " lossless" : " lossy";
        if (flags & V3ExtraHigh)
            text += " (high)";
        return text;
    }
    std::string text = std::to_string(bits + 3) + "-bit lossy";
    if (flags & (V3High | V3Fast))
        text += (flags & V3High) ? " high" : " fast";
    return text;
}

}  // namespace

void TWAVPackfile::FResetData() {
    FileSize = 0;
    Valid = false;
    FormatTag = Version = Channels = SampleRate = BitsPerSample = 0;
    BitRate = Duration = 0;
    Encoder.clear();
    TagSize = 0;
    Samples = BlockSamples = 0;
    APEtag.ResetData();
}

bool TWAVPackfile::ReadFromFile(const std::string& fileName) {
    const FileByteSource source(fileName);
    RequireOpen(source, fileName);
    return ReadFromStream(source);
}

bool TWAVPackfile::ReadFromStream(const ByteSource& source) {
    FResetData();
    APEtag.ReadFromStream(source);
    TagSize = APEtag.Size;
    FileSize = source.size();
    const std::string marker = source.read(0, 4);
    if (marker == "RIFF")
        return readV3(source);
    if (marker == "wvpk")
        return readV4(source);
    return false;
}

bool TWAVPackfile::readV4(const ByteSource& source) {
    const std::string header = source.read(0, V4HeaderSize);
    if (header.size() < V4HeaderSize)
        return false;
    const uint32_t flags = readLE32(header, 24);
    Valid = true;
    Version = readLE16(header, 8) >> 8;
    Channels = (flags & V4Mono) ? 1 : 2;
    // The low two bits hold the bytes per sample less one, so 1 gives 16 bits.
    BitsPerSample = ((flags & 3) + 1) * 8;
    Samples = readLE32(header, 12);
    BlockSamples = readLE32(header, 20);
    // Five bits can reach 31 but the table ends at index 14, so higher values fall back to 44100
    // Hz; index 10 gives 48000.
    const uint32_t rateIndex = (flags >> 23) & 31;
    SampleRate = rateIndex < SampleRates.size() ? SampleRates[rateIndex] : DefaultSampleRate;
    Encoder = (flags & V4Hybrid) ? "hybrid lossy" : "lossless";
    Duration = static_cast<double>(Samples) / SampleRate;
    if (Duration > 0) {
        // A tag size at or above the file size counts as no audio, since the unsigned subtraction
        // would otherwise wrap to a huge number.
        const uint64_t audioBytes = FileSize > TagSize ? FileSize - TagSize : 0;
        BitRate = audioBytes * 8.0 / Duration / 1000;
    }

    const std::string next = source.read(V4HeaderSize, ModeSearchSize);
    // The pair counts only with a byte after it among those read: 65 02 08 turns "lossless" into
    // "lossless (high)", and a mode that modeSuffix does not know adds nothing.
    const size_t pair = next.find("\x65\x02");
    if (pair != std::string::npos && pair + 2 < next.size())
        Encoder += modeSuffix(static_cast<uint8_t>(next[pair + 2]));
    return true;
}

bool TWAVPackfile::readV3(const ByteSource& source) {
    if (source.read(8, 4) != "WAVE")
        return false;
    bool result = false;
    bool formatSeen = false;
    // The callback returns true to go on to the next chunk and false to end the walk. The outcome
    // is kept in result, so ending at the data chunk does not undo a format chunk that was read.
    WalkRiffChunks(source, RiffHeaderSize, [&](const RiffChunk& chunk) {
        if (chunk.Id == "fmt ") {
            if (chunk.Size < MinFormatSize)
                return false;
            const std::string format = source.read(chunk.DataPos, MinFormatSize);
            if (format.size() < MinFormatSize)
                return false;
            formatSeen = true;
            Valid = result = true;
            FormatTag = readLE16(format, 0);
            Channels = readLE16(format, 2);
            SampleRate = readLE32(format, 4);
            BitsPerSample = readLE16(format, 14);
            // Bytes per second to kbit/s: 176400 / 125 is 1411.2. This stands until the data chunk
            // yields a duration.
            BitRate = readLE32(format, 8) / 125.0;
            return true;
        }
        if (chunk.Id == "data") {
            if (!formatSeen)
                return false;
            const std::string header = source.read(chunk.DataPos, V3HeaderSize);
            if (header.size() < V3HeaderSize || header.compare(0, 4, "wvpk") != 0)
                return false;
            const uint32_t blockSize = readLE32(header, 4);
            const uint16_t bits = readLE16(header, 10);
            const uint16_t flags = readLE16(header, 12);
            Version = readLE16(header, 8);
            // V3Mono is the lowest bit, so the subtraction gives 1 channel when it is set and 2
            // when it is clear.
            Channels = 2 - (flags & V3Mono);
            Samples = readLE32(header, 16);
            Encoder = v3Encoder(bits, flags);
            if (SampleRate == 0)
                SampleRate = DefaultSampleRate;
            Duration = static_cast<double>(Samples) / SampleRate;
            if (Duration > 0) {
                const uint64_t overhead = uint64_t{TagSize} + blockSize;
                const uint64_t audioBytes = FileSize > overhead ? FileSize - overhead : 0;
                BitRate = audioBytes * 8.0 / (Duration * 1000);
            }
            return false;
        }
        // Other chunks (fact, LIST, ...) are stepped over to reach the data.
        return true;
    });
    return result;
}

std::string TWAVPackfile::FGetChannelMode() const {
    if (Channels == 1)
        return "Mono";
    return Channels == 2 ? "Stereo" : "Surround";
}

}  // namespace sv
