#include "formats/wavpack/WavPackFile.h"

#include <array>
#include <optional>
#include <string_view>

#include "formats/id3/Id3v2.h"
#include "formats/io/BinaryText.h"
#include "formats/io/FileRewrite.h"
#include "formats/riff/RiffChunks.h"
#include "formats/wavpack/WavPackRoutines.h"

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
// Rate index 15: the rate is not in the table but in a metadata sub-block.
constexpr uint32_t CustomRateIndex = 15;
// The total of a stream whose length was not known when its first block was written.
constexpr uint32_t UnknownSamples = 0xFFFFFFFF;

// Version 4 block header fields (the upper bytes of 40-bit counts are those of version 5).
constexpr size_t V4BlockSizeAt = 4;
constexpr size_t V4VersionAt = 8;
constexpr size_t V4IndexHighAt = 10;
constexpr size_t V4TotalHighAt = 11;
constexpr size_t V4TotalAt = 12;
constexpr size_t V4IndexAt = 16;
constexpr size_t V4BlockSamplesAt = 20;
constexpr size_t V4FlagsAt = 24;
constexpr uint16_t V4FirstVersion = 0x402;
constexpr uint16_t V4LastVersion = 0x410;
// A block is at most this long; a search for the last block looks that far back.
constexpr uint64_t V4MaxBlockSize = 1u << 20;
// Blocks looked at for a sample-rate sub-block before giving up.
constexpr int RateSearchBlocks = 16;

// Metadata sub-blocks: an id byte, a size in 16-bit words (3 bytes when large).
constexpr uint8_t SubBlockLarge = 0x80;
constexpr uint8_t SubBlockOddSize = 0x40;
constexpr uint8_t SubBlockFunction = 0x3F;
constexpr uint8_t SubBlockSampleRate = 0x27;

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

// A version 4 block header at the start of `bytes`, as far as a reader can tell
// from its fields.
struct V4Block {
    uint32_t size = 0;  // the whole block, header included
    uint64_t index = 0;
    uint32_t samples = 0;
};

std::optional<V4Block> v4BlockAt(std::string_view bytes) {
    if (bytes.size() < V4HeaderSize || bytes.substr(0, 4) != "wvpk")
        return std::nullopt;
    const uint16_t version = readLE16(bytes, V4VersionAt);
    const uint32_t size = readLE32(bytes, V4BlockSizeAt);
    if (version < V4FirstVersion || version > V4LastVersion || size < V4HeaderSize - 8 ||
        size > V4MaxBlockSize)
        return std::nullopt;
    V4Block block;
    block.size = size + 8;
    block.index = readLE32(bytes, V4IndexAt) + (uint64_t{static_cast<uint8_t>(bytes[V4IndexHighAt])} << 32);
    block.samples = readLE32(bytes, V4BlockSamplesAt);
    return block;
}

// The rate a block's sample-rate sub-block holds; 0 without one.
uint32_t subBlockSampleRate(const ByteSource& source, uint64_t blockStart, const V4Block& block) {
    uint64_t pos = blockStart + V4HeaderSize;
    const uint64_t end = blockStart + block.size;
    while (pos + 2 <= end) {
        const std::string head = source.read(pos, 4);
        if (head.size() < 2)
            return 0;
        const auto id = static_cast<uint8_t>(head[0]);
        const bool large = id & SubBlockLarge;
        const size_t headSize = large ? 4 : 2;
        const uint64_t words = large ? readLE32(head, 0) >> 8 : static_cast<uint8_t>(head[1]);
        const uint64_t bytes = words * 2 - ((id & SubBlockOddSize) && words > 0 ? 1 : 0);
        if ((id & SubBlockFunction) == SubBlockSampleRate && bytes >= 3) {
            // Three bytes, little-endian; a fourth holds the rate's top bits.
            const std::string stored = source.read(pos + headSize, 4);
            const auto byte = [&](size_t i) {
                return i < stored.size() ? uint32_t{static_cast<uint8_t>(stored[i])} : 0u;
            };
            return byte(0) | byte(1) << 8 | byte(2) << 16 | (bytes >= 4 ? (byte(3) & 0x7Fu) << 24 : 0u);
        }
        pos += headSize + words * 2;
    }
    return 0;
}

}  // namespace

bool WavPackLastFrameCut(const ByteSource& source) {
    TID3v2 id3v2;
    id3v2.ReadHeader(source);
    const uint64_t size = source.size();
    // Version 4 blocks follow one another, each "wvpk" and the size of the rest.
    constexpr uint32_t smallestRest = V4HeaderSize - 8;
    for (uint64_t pos = id3v2.Exists ? id3v2.Size : 0; pos < size;) {
        const std::string head = source.read(pos, 8);
        // A header cut short counts when the bytes left begin one as far as they go.
        if (head.size() < 8)
            return std::string_view("wvpk").starts_with(std::string_view(head).substr(0, 4));
        if (!head.starts_with("wvpk"))
            return false;
        const uint32_t rest = readLE32(head, V4BlockSizeAt);
        if (rest < smallestRest)
            return false;
        if (rest > size - pos - 8)
            return true;
        pos += 8 + uint64_t{rest};
    }
    return false;
}

void TWAVPackfile::FResetData() {
    FileSize = 0;
    Valid = false;
    FormatTag = Version = Channels = SampleRate = BitsPerSample = 0;
    BitRate = Duration = 0;
    Encoder.clear();
    TagSize = 0;
    Samples = BlockSamples = 0;
    SamplesKnown = true;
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
    const uint32_t flags = readLE32(header, V4FlagsAt);
    Valid = true;
    Version = readLE16(header, V4VersionAt) >> 8;
    Channels = (flags & V4Mono) ? 1 : 2;
    BitsPerSample = ((flags & 3) + 1) * 8;
    BlockSamples = readLE32(header, V4BlockSamplesAt);
    const uint32_t rateIndex = (flags >> 23) & 31;
    SampleRate = rateIndex < SampleRates.size() ? SampleRates[rateIndex] : DefaultSampleRate;
    if (rateIndex == CustomRateIndex)
        SampleRate = customSampleRate(source).value_or(DefaultSampleRate);
    Encoder = (flags & V4Hybrid) ? "hybrid lossy" : "lossless";
    const uint32_t total = readLE32(header, V4TotalAt);
    const auto totalHigh = static_cast<uint8_t>(header[V4TotalHighAt]);
    Samples = total == UnknownSamples ? total : total + (uint64_t{totalHigh} << 32) - totalHigh;
    if (total == UnknownSamples || !countFitsTheBlocks()) {
        // The blocks themselves say how many samples there are: the last one ends the stream.
        const std::optional<uint64_t> counted = samplesUpToLastBlock(source);
        SamplesKnown = counted.has_value();
        if (counted)
            Samples = *counted;
    }
    Duration = static_cast<double>(Samples) / SampleRate;
    if (Duration > 0) {
        const uint64_t audioBytes = FileSize > TagSize ? FileSize - TagSize : 0;
        BitRate = audioBytes * 8.0 / Duration / 1000;
    }

    const std::string next = source.read(V4HeaderSize, ModeSearchSize);
    const size_t pair = next.find("\x65\x02");
    if (pair != std::string::npos && pair + 2 < next.size())
        Encoder += modeSuffix(static_cast<uint8_t>(next[pair + 2]));
    return true;
}

// Every block holds at most the samples of a full block and takes at least its
// header: a total that would need more blocks than the bytes hold is not the
// stream's.
bool TWAVPackfile::countFitsTheBlocks() const {
    if (BlockSamples == 0)
        return Samples == 0;
    const uint64_t blocks = Samples / BlockSamples + (Samples % BlockSamples != 0);
    const uint64_t audioBytes = FileSize > TagSize ? FileSize - TagSize : 0;
    return blocks <= audioBytes / V4HeaderSize;
}

std::optional<uint32_t> TWAVPackfile::customSampleRate(const ByteSource& source) const {
    uint64_t pos = 0;
    for (int n = 0; n < RateSearchBlocks; ++n) {
        const std::optional<V4Block> block = v4BlockAt(source.read(pos, V4HeaderSize));
        if (!block)
            break;
        if (const uint32_t rate = subBlockSampleRate(source, pos, *block))
            return rate;
        pos += block->size;
    }
    return std::nullopt;
}

std::optional<uint64_t> TWAVPackfile::samplesUpToLastBlock(const ByteSource& source) const {
    const uint64_t end = FileSize > TagSize ? FileSize - TagSize : 0;
    const uint64_t start = end > V4MaxBlockSize + V4HeaderSize ? end - V4MaxBlockSize - V4HeaderSize : 0;
    const std::string tail = source.read(start, static_cast<size_t>(end - start));
    for (size_t at = tail.rfind("wvpk"); at != std::string::npos; at = tail.rfind("wvpk", at - 1)) {
        const std::optional<V4Block> block = v4BlockAt(std::string_view(tail).substr(at));
        if (block && block->samples > 0 && at + block->size <= tail.size())
            return block->index + block->samples;
        if (at == 0)
            break;
    }
    return std::nullopt;
}

bool TWAVPackfile::readV3(const ByteSource& source) {
    if (source.read(8, 4) != "WAVE")
        return false;
    bool result = false;
    bool formatSeen = false;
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
            Channels = 2 - (flags & V3Mono);
            Samples = readLE32(header, 16);
            SamplesKnown = Samples != UnknownSamples;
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
