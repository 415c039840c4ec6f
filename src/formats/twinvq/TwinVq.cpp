/*
 * Reads a TwinVQ file in two passes over a ByteSource: first the numbers at fixed places in the
 * leading 40 bytes, then the text chunks, walked from byte 16 and so partly over the same bytes.
 * The texts are read only once the header has proved usable, and the walk relies on the FileSize
 * set before it. Every read starts from a cleared object, so nothing of an earlier file remains.
 * The remaining methods judge or convert the fields that a read left behind.
 */
#include "formats/twinvq/TwinVq.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "formats/io/BinaryText.h"
#include "platform/Encoding.h"

namespace sv {
namespace {

constexpr size_t HeaderSize = 40;
constexpr uint64_t FirstChunkPos = 16;
constexpr size_t ChunkHeaderSize = 8;
constexpr size_t MaxTextSize = 250;
// Real files carry a few text chunks; the bound keeps a hostile file short.
constexpr int MaxChunks = 256;

constexpr std::array<const char*, 3> TWIN_MODE{"Unknown", "Mono", "Stereo"};

struct TextChunk {
    const char* id;
    std::string TTwinVQ::*text;
};
// Ids are compared over all four bytes, so the space that ends "(c) " is part of the id.
constexpr std::array<TextChunk, 6> TextChunks{{
    {"NAME", &TTwinVQ::Title},
    {"COMT", &TTwinVQ::Comment},
    {"AUTH", &TTwinVQ::Author},
    {"(c) ", &TTwinVQ::Copyright},
    {"FILE", &TTwinVQ::OriginalFile},
    {"ALBM", &TTwinVQ::Album},
}};

// Only the low 16 bits of the header's 32-bit numbers are used.
uint16_t headerNumber(std::string_view header, size_t pos) {
    return static_cast<uint16_t>(readBE32(header, pos) & 0xFFFF);
}

bool isChunkId(std::string_view id) {
    // Without the cast, a byte from 0x80 up would be negative where char is signed and would end
    // the walk like a control character.
    for (char c : id)
        if (static_cast<unsigned char>(c) < ' ')
            return false;
    return id != "DATA";
}

std::string trimSpacesAndNuls(std::string_view text) {
    // The explicit length of 2 keeps the NUL in the set; built from the literal alone, the view
    // would end before it.
    const size_t begin = text.find_first_not_of(std::string_view(" \0", 2));
    if (begin == std::string_view::npos)
        return {};
    const size_t end = text.find_last_not_of(std::string_view(" \0", 2));
    return std::string(text.substr(begin, end - begin + 1));
}

}  // namespace

void TTwinVQ::FResetData() {
    *this = TTwinVQ{};
}

bool TTwinVQ::ReadFromFile(const std::string& fileName) {
    FResetData();
    return ReadRegularFile(*this, fileName);
}

bool TTwinVQ::ReadFromStream(const ByteSource& source) {
    FResetData();
    const std::string header = source.read(0, HeaderSize);
    if (header.size() < HeaderSize)
        return false;
    FileSize = source.size();
    if (header.compare(0, 4, "TWIN") != 0)
        return true;
    const auto bitRate = static_cast<uint8_t>(headerNumber(header, 28));
    if (bitRate == 0) {
        // No duration can follow from a bit rate of 0: the header is unusable.
        FResetData();
        return false;
    }

    Valid = true;
    const uint16_t mode = headerNumber(header, 24);
    ChannelModeID = mode == 0 ? 1 : mode == 1 ? 2 : 0;
    BitRate = bitRate;
    const uint16_t rateCode = headerNumber(header, 32);
    SampleRate = rateCode == 11   ? 11025
                 : rateCode == 22 ? 22050
                 : rateCode == 44 ? 44100
                                  : static_cast<uint16_t>(rateCode * 1000);
    // One kbit/s is 125 bytes a second: a file of 1000100 bytes whose number at 12 is 80 leaves
    // 1000000 bytes, which at 80 kbit/s last 100 seconds.
    const int64_t audioBytes = static_cast<int64_t>(FileSize) - headerNumber(header, 12) - 20;
    Duration = static_cast<double>(std::llabs(audioBytes)) / 125 / BitRate;

    readTextChunks(source);
    return true;
}

void TTwinVQ::readTextChunks(const ByteSource& source) {
    uint64_t pos = FirstChunkPos;
    for (int n = 0; n < MaxChunks && pos < FileSize; ++n) {
        const std::string chunk = source.read(pos, ChunkHeaderSize);
        if (chunk.size() < ChunkHeaderSize || !isChunkId(std::string_view(chunk).substr(0, 4)))
            return;
        const uint32_t size = readBE32(chunk, 4);
        for (const TextChunk& t : TextChunks)
            if (chunk.compare(0, 4, t.id) == 0)
                this->*t.text = platform::decodeLegacyText(trimSpacesAndNuls(
                    source.read(pos + ChunkHeaderSize, std::min<size_t>(size, MaxTextSize))));
        // Steps over the chunk's full stored size, even when only the first 250 bytes of its text
        // were read. The 8 header bytes move the walk on when the size is 0.
        pos += ChunkHeaderSize + size;
    }
}

// False also for a file that was not read or is of another kind, so Valid has to be looked at as
// well.
bool TTwinVQ::FIsCorrupted() const {
    if (!Valid)
        return false;
    return !(ChannelModeID != 0 && BitRate >= 8 && BitRate <= 192 && SampleRate >= 8000 &&
             SampleRate <= 44100 && Duration >= 0.1 && Duration <= 10000);
}

std::string TTwinVQ::FGetChannelMode() const {
    return ChannelModeID < TWIN_MODE.size() ? TWIN_MODE[ChannelModeID] : TWIN_MODE[0];
}

double TTwinVQ::FGetRatio() const {
    const int channels = ChannelModeID == 1 ? 1 : ChannelModeID == 2 ? 2 : 0;
    // Two bytes per sample and channel, plus 44: 100 seconds of 44100 Hz stereo make 17640044
    // bytes, so a file of 1000100 gives about 5.67. With an unknown channel mode only the 44
    // remains as divisor.
    return FileSize / (SampleRate * Duration * channels * 2 + 44) * 100;
}

}  // namespace sv
