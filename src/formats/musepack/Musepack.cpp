#include "formats/musepack/Musepack.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <optional>

#include "formats/io/BinaryText.h"
#include "formats/musepack/MusepackRoutines.h"

namespace sv {
namespace {

constexpr size_t HeaderSize = 32;
constexpr uint32_t SamplesPerFrame = 1152;
constexpr uint32_t SignatureV7 = 0x072B504D;   // "MP+" and 0x07
constexpr uint32_t SignatureV71 = 0x172B504D;  // "MP+" and 0x17
constexpr uint32_t ID3v1Size = 128;

// Stream version 8 is a row of packets after the "MPCK" magic: a two-letter key,
// the packet's size (key and size field included) and its body. The stream
// header packet "SH" comes before the audio; the packets in front of it are a
// few bytes each, so this much of the file holds it.
constexpr std::string_view SignatureV8 = "MPCK";
constexpr size_t Version8HeadBytes = 4096;
constexpr int Version8PacketsBeforeHeader = 32;

constexpr std::array<uint32_t, 4> SampleRates{44100, 48000, 37800, 32000};
// Streams before version 7 have no rate field: they are all at 44,100 Hz.
constexpr uint32_t OldStreamSampleRate = 44100;
constexpr std::array<const char*, 3> MPP_MODE{"Unknown", "Stereo", "Joint Stereo"};
constexpr std::array<const char*, 13> MPP_PROFILE{
    "Unknown",     "Thumb",        "Radio",       "Standard",    "Xtreme",    "Insane",      "BrainDead",
    "--quality 9", "--quality 10", "--quality 0", "--quality 1", "Telephone", "Experimental"};
// ProfileID by the high nibble of byte 10 of a stream version 7 header.
constexpr std::array<uint8_t, 16> ProfileByNibble{0, 12, 0, 0, 0, 9, 10, 11, 1, 2, 3, 4, 5, 6, 7, 8};

uint8_t streamVersionOf(std::string_view header) {
    const uint32_t first = readLE32(header, 0);
    if (first == SignatureV7)
        return 7;
    if (first == SignatureV71)
        return 71;
    switch ((static_cast<uint8_t>(header[1]) & 31) >> 1) {
        case 3:
            return 4;
        case 7:
            return 5;
        case 11:
            return 6;
        default:
            return 0;
    }
}

std::string encoderOf(uint8_t v) {
    if (v == 0)
        return {};
    char text[32];
    if (v % 10 == 0)
        std::snprintf(text, sizeof text, "%u.%u Release", v / 100u, (v / 10u) % 10u);
    else if (v % 2 == 0)
        std::snprintf(text, sizeof text, "%u.%.2u Beta", v / 100u, v % 100u);
    else
        std::snprintf(text, sizeof text, "%u.%.2u --Alpha--", v / 100u, v % 100u);
    return text;
}

// Seven bits a byte, most significant first; every byte but the last has its top
// bit set. False when the bytes end first or the number runs past 63 bits.
bool readVarSize(std::string_view bytes, size_t& at, uint64_t& value) {
    value = 0;
    for (int n = 0; n < 9 && at < bytes.size(); ++n) {
        const auto byte = static_cast<uint8_t>(bytes[at++]);
        value = value << 7 | (byte & 0x7F);
        if ((byte & 0x80) == 0)
            return true;
    }
    return false;
}

struct Version8StreamHeader {
    uint64_t samples = 0;
    uint64_t beginningSilence = 0;
    uint8_t sampleRateIndex = 0;
    uint8_t channels = 0;
    bool midSide = false;
};

// The body of an "SH" packet: CRC, stream version, sample count, beginning
// silence, then 3 bits sample-rate index, 5 bits bands, 4 bits channels - 1,
// 1 bit mid-side stereo and 3 bits frames per audio packet.
std::optional<Version8StreamHeader> parseStreamHeader(std::string_view body) {
    constexpr size_t crcSize = 4;
    if (body.size() <= crcSize || static_cast<uint8_t>(body[crcSize]) != 8)
        return std::nullopt;
    Version8StreamHeader header;
    size_t at = crcSize + 1;
    if (!readVarSize(body, at, header.samples) || !readVarSize(body, at, header.beginningSilence) ||
        body.size() - at < 2)
        return std::nullopt;
    const auto rateAndBands = static_cast<uint8_t>(body[at]);
    const auto channelsAndModes = static_cast<uint8_t>(body[at + 1]);
    header.sampleRateIndex = rateAndBands >> 5;
    header.channels = static_cast<uint8_t>((channelsAndModes >> 4) + 1);
    header.midSide = (channelsAndModes & 0x08) != 0;
    return header;
}

bool isPacketKey(std::string_view key) {
    return key.size() == 2 && key[0] >= 'A' && key[0] <= 'Z' && key[1] >= 'A' && key[1] <= 'Z';
}

// Walks the packets in `packets` up to the stream header; none when the audio
// starts first or a packet is damaged.
std::optional<Version8StreamHeader> findStreamHeader(std::string_view packets) {
    size_t start = 0;
    for (int n = 0; n < Version8PacketsBeforeHeader && packets.size() - start >= 3; ++n) {
        const std::string_view key = packets.substr(start, 2);
        if (!isPacketKey(key) || key == "AP" || key == "SE")
            return std::nullopt;
        size_t at = start + 2;
        uint64_t size = 0;
        if (!readVarSize(packets, at, size) || size < at - start || size > packets.size() - start)
            return std::nullopt;
        if (key == "SH")
            return parseStreamHeader(packets.substr(at, static_cast<size_t>(size) - (at - start)));
        start += static_cast<size_t>(size);
    }
    return std::nullopt;
}

// Whether a version 8 stream from `pos` (after "MPCK") lacks its "SE" packet
// or a packet runs past the file; false when a packet cannot be read as one.
bool version8Cut(const ByteSource& source, uint64_t pos) {
    constexpr size_t headBytes = 2 + 9;  // the key and the longest size field
    const uint64_t size = source.size();
    while (true) {  // every packet moves on by at least three bytes
        const std::string head = source.read(pos, headBytes);
        if (head.size() < 3)
            return true;
        if (!isPacketKey(head.substr(0, 2)))
            return false;
        size_t at = 2;
        uint64_t packetSize = 0;
        if (!readVarSize(head, at, packetSize))
            return head.size() < headBytes;  // the size field itself is cut
        if (packetSize < at)
            return false;
        if (packetSize > size - pos)
            return true;
        if (head.starts_with("SE"))
            return false;
        pos += packetSize;
    }
}

// A version 7 stream is a row of 32-bit little-endian words read from their
// high bit: after the 24-byte header and the first 8 bits, `frames` frames,
// each a 20-bit length in bits and that many bits. A decoder reads each through
// the end of its last word. A length beyond any the format writes shows that
// the frames cannot be followed (false).
bool version7Cut(const ByteSource& source, uint64_t headerPos, uint32_t frames) {
    constexpr uint64_t firstWord = 24;
    constexpr unsigned firstBit = 8;
    constexpr unsigned lengthBits = 20;
    constexpr uint32_t largestFrame = 1u << 17;  // bits; a frame at 1.4 Mbit/s takes 37,000
    const uint64_t size = source.size();
    uint64_t word = headerPos + firstWord;
    unsigned bit = firstBit;
    for (uint32_t i = 0; i < frames; ++i) {
        std::string bytes = source.read(word, 8);
        if (bytes.size() < (bit + lengthBits > 32 ? 8u : 4u))
            return true;
        bytes.resize(8, '\0');
        const uint64_t pair = uint64_t{readLE32(bytes, 0)} << 32 | readLE32(bytes, 4);
        const auto length = static_cast<uint32_t>(pair >> (64 - bit - lengthBits) & 0xFFFFF);
        if (length > largestFrame)
            return false;
        const uint64_t end = uint64_t{bit} + lengthBits + length;  // bits from `word`
        if ((end + 31) / 32 * 4 > size - word)
            return true;
        word += end / 32 * 4;
        bit = static_cast<unsigned>(end % 32);
    }
    return false;
}

}  // namespace

bool MPCLastFrameCut(const ByteSource& source) {
    TID3v2 id3v2;
    id3v2.ReadHeader(source);
    const uint64_t start = id3v2.Exists ? id3v2.Size : 0;
    const std::string header = source.read(start, HeaderSize);
    if (std::string_view(header).starts_with(SignatureV8))
        return version8Cut(source, start + SignatureV8.size());
    if (header.size() < HeaderSize)
        return false;
    const uint8_t version = streamVersionOf(header);
    return (version == 7 || version == 71) && version7Cut(source, start, readLE32(header, 4));
}

void TMPEGplus::FResetData() {
    Valid = false;
    ChannelModeID = 0;
    FileSize = 0;
    FrameCount = SampleRate = 0;
    BitRate = 0;
    StreamVersion = ProfileID = 0;
    SampleCount = 0;
    Encoder.clear();
    ID3v1.ResetData();
    ID3v2.ResetData();
    APEtag.ResetData();
}

bool TMPEGplus::ReadFromFile(const std::string& fileName) {
    FResetData();
    return ReadRegularFile(*this, fileName);
}

bool TMPEGplus::ReadFromStream(const ByteSource& source) {
    FResetData();
    ID3v2.ReadFromStream(source);
    const std::string header = source.read(ID3v2.Size, HeaderSize);
    if (header.size() < HeaderSize)
        return false;
    FileSize = source.size();
    if (std::string_view(header).starts_with(SignatureV8))
        Valid = readVersion8(source, ID3v2.Size + SignatureV8.size());
    else
        StreamVersion = streamVersionOf(header);
    if (FileSize > 0 && StreamVersion != 0 && StreamVersion != 8) {
        const auto byteAt = [&](size_t i) { return static_cast<uint8_t>(header[i]); };
        const bool version7 = StreamVersion == 7 || StreamVersion == 71;
        Valid = true;
        SampleRate = version7 ? SampleRates[byteAt(10) & 3] : OldStreamSampleRate;
        if (version7)
            ChannelModeID = (byteAt(11) & 0x7F) >= 0x40 ? 2 : 1;
        else
            ChannelModeID = (byteAt(2) & 0x7F) != 0 ? 2 : 1;
        const uint32_t second = readLE32(header, 4);
        FrameCount = StreamVersion == 4 ? second >> 16 : second;
        if (StreamVersion == 4 || StreamVersion == 5)
            BitRate = static_cast<uint16_t>(readLE32(header, 0) >> 23);
        if (version7)
            ProfileID = ProfileByNibble[byteAt(10) >> 4];
        Encoder = encoderOf(byteAt(27));
    }
    ID3v1.ReadFromStream(source);
    APEtag.ReadFromStream(source);
    return true;
}

bool TMPEGplus::readVersion8(const ByteSource& source, uint64_t packetsStart) {
    std::string spare;  // for a head the source does not hold in memory
    const std::optional<Version8StreamHeader> header =
        findStreamHeader(source.view(packetsStart, Version8HeadBytes, spare));
    if (!header)
        return false;
    StreamVersion = 8;
    SampleRate = header->sampleRateIndex < SampleRates.size() ? SampleRates[header->sampleRateIndex] : 0;
    SampleCount = header->samples > header->beginningSilence ? header->samples - header->beginningSilence : 0;
    if (header->channels == 2)
        ChannelModeID = header->midSide ? 2 : 1;
    return true;
}

double TMPEGplus::audibleSamples() const {
    return StreamVersion == 8 ? static_cast<double>(SampleCount)
                              : static_cast<double>(FrameCount) * SamplesPerFrame;
}

uint16_t TMPEGplus::FGetBitRate() const {
    if (BitRate != 0)
        return BitRate;
    if (audibleSamples() == 0)
        return 0;
    const uint64_t tagBytes =
        uint64_t{ID3v2.Size} + (APEtag.Exists ? APEtag.Size : 0) + (ID3v1.Exists ? ID3v1Size : 0);
    const uint64_t audioBytes = FileSize > tagBytes ? FileSize - tagBytes : 0;
    const double rate = audioBytes * 8.0 * (SampleRate / 1000.0) / audibleSamples();
    return static_cast<uint16_t>(std::fmin(std::round(rate), 65535));
}

double TMPEGplus::FGetDuration() const {
    if (SampleRate == 0)
        return 0;
    return audibleSamples() / SampleRate;
}

bool TMPEGplus::FIsCorrupted() const {
    const uint16_t rate = FGetBitRate();
    return Valid && (rate < 3 || rate > 480);
}

double TMPEGplus::FGetRatio() const {
    if (!Valid || (ChannelModeID != 1 && ChannelModeID != 2))
        return 0;
    return FileSize / (audibleSamples() * 4 + 44) * 100;
}

std::string TMPEGplus::FGetStreamStreamVersionString() const {
    switch (StreamVersion) {
        case 4:
            return "4.0";
        case 5:
            return "5.0";
        case 6:
            return "6.0";
        case 7:
            return "7.0";
        case 71:
            return "7.1";
        case 8:
            return "8.0";
        default:
            return std::to_string(StreamVersion);
    }
}

std::string TMPEGplus::FGetChannelMode() const {
    return ChannelModeID < MPP_MODE.size() ? MPP_MODE[ChannelModeID] : MPP_MODE[0];
}

std::string TMPEGplus::FGetProfile() const {
    return ProfileID < MPP_PROFILE.size() ? MPP_PROFILE[ProfileID] : MPP_PROFILE[0];
}

}  // namespace sv
