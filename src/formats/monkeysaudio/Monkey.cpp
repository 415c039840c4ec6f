/*
 * Reads a Monkey's Audio stream header that may sit behind an ID3v2 tag, and separately tells
 * whether a stream with a descriptor has been cut short. ReadFromStream resets the record, reads
 * the three tags, then picks the old or the new header reader by the version that follows "MAC ".
 * Both readers fill the same fields, from which it derives duration, bit rate and Valid.
 * APELastFrameCut works on its own from the source and leaves no state behind.
 */
#include "formats/monkeysaudio/Monkey.h"

#include <array>
#include <cstdio>

#include "formats/io/BinaryText.h"
#include "formats/monkeysaudio/MonkeysAudioRoutines.h"
#include "platform/FileError.h"

namespace sv {
namespace {

constexpr size_t SignatureSize = 6;  // "MAC " and the version
// Counted after the signature: 26 bytes of fixed fields and 4 that hold the peak level when
// FlagPeakLevel is set. The reader asks for all 30 either way.
constexpr size_t OldHeaderSize = 30;
// With the 6 signature bytes this makes up the 52 of DescriptorSize.
constexpr size_t DescriptorRestSize = 46;
constexpr uint32_t DescriptorSize = 52;  // the whole descriptor as this reader knows it
constexpr uint32_t NewHeaderSize = 24;
constexpr uint32_t FirstDescriptorVersion = 3980;
constexpr uint32_t ID3v1Size = 128;
constexpr double CanonicalHeaderSize = 44;

constexpr uint16_t Flag8Bit = 1;
constexpr uint16_t Flag24Bit = 8;
constexpr uint16_t FlagPeakLevel = 32;

constexpr std::array<const char*, 7> MONKEY_COMPRESSION{"Unknown",    "Fast",   "Normal",   "High",
                                                        "Extra High", "Insane", "BrainDead"};

// Blocks per frame of the old layout, which the header does not store.
uint32_t oldBlocksPerFrame(uint32_t version, uint32_t compression) {
    // Tested from the newest version down, so the order matters: 3950 also satisfies the next
    // condition. Version 3850 gets 0x12000 at compression 4000 but 0x2400 at 2000.
    if (version >= 3950)
        return 0x48000;
    if (version >= 3900 || (version >= 3800 && compression == 4000))
        return 0x12000;
    return 0x2400;
}

uint64_t samplesOf(uint32_t totalFrames, uint32_t blocksPerFrame, uint32_t finalFrameBlocks) {
    // Without this, totalFrames - 1 would wrap to 4294967295 and give a huge length.
    if (totalFrames == 0)
        return 0;
    // All frames but the last are full: 3 frames of 73728 blocks with 1000 in the last give 2 *
    // 73728 + 1000 = 148456. The product is taken in 64 bits.
    return uint64_t{totalFrames - 1} * blocksPerFrame + finalFrameBlocks;
}

}  // namespace

// True only when the descriptor promises more bytes than follow the ID3v2 tag; a stream it cannot
// judge gives false. Unlike ReadFromStream, it does not catch platform::FileError.
bool APELastFrameCut(const ByteSource& source) {
    TID3v2 id3v2;
    id3v2.ReadHeader(source);
    const uint64_t start = id3v2.Exists ? id3v2.Size : 0;
    const std::string descriptor = source.read(start, SignatureSize + DescriptorRestSize);
    if (descriptor.size() < SignatureSize + DescriptorRestSize || descriptor.compare(0, 4, "MAC ") != 0 ||
        readLE16(descriptor, 4) < FirstDescriptorVersion)
        return false;
    // The descriptor counts every part of the stream: itself, the header, the
    // seek table, the WAVE header, the frames (a 64-bit count) and the WAVE
    // file's end. One of another size than the encoder writes is not taken at
    // its word.
    const auto field = [&](size_t at) { return uint64_t{readLE32(descriptor, SignatureSize + at)}; };
    if (field(2) != DescriptorSize || field(6) != NewHeaderSize)
        return false;
    const uint64_t streamBytes =
        field(2) + field(6) + field(10) + field(14) + (field(22) << 32 | field(18)) + field(26);
    // The subtraction cannot wrap, as 52 bytes were already read from start on. With 900 bytes
    // left, a count of 900 is whole and 901 is cut.
    return streamBytes > source.size() - start;
}

void TMonkey::FResetData() {
    Valid = false;
    Version = 0;
    VersionStr.clear();
    Channels = SampleRate = BitsPerSample = PeakLevel = 0;
    PeakLevelRatio = 0;
    TotalSamples = 0;
    BitRate = Duration = 0;
    CompressionMode = 0;
    CompressionModeStr.clear();
    FormatFlags = 0;
    FileSize = 0;
    ID3v1.ResetData();
    ID3v2.ResetData();
    APEtag.ResetData();
}

bool TMonkey::ReadFromFile(const std::string& fileName) {
    // Clears the previous file's values before the new one is opened, so they cannot remain if
    // opening fails.
    FResetData();
    return ReadRegularFile(*this, fileName);
}

bool TMonkey::ReadFromStream(const ByteSource& source) {
    FResetData();
    ID3v2.ReadFromStream(source);
    ID3v1.ReadFromStream(source);
    APEtag.ReadFromStream(source);
    const uint64_t tagBytes =
        (ID3v1.Exists ? ID3v1Size : 0) + (ID3v2.Exists ? ID3v2.Size : 0) + (APEtag.Exists ? APEtag.Size : 0);
    try {
        FileSize = source.size();
        const uint64_t start = ID3v2.Exists ? ID3v2.Size : 0;
        const std::string signature = source.read(start, SignatureSize);
        // The size is tested first, since the version is read from bytes 4 and 5 below.
        if (signature.size() < SignatureSize || signature.compare(0, 4, "MAC ") != 0)
            return false;
        Version = readLE16(signature, 4);
        char text[32];
        std::snprintf(text, sizeof text, "%4.2f", Version / 1000.0);
        VersionStr = text;
        const bool headerRead = Version < FirstDescriptorVersion
                                    ? readOldHeader(source, start + SignatureSize)
                                    : readNewHeader(source, start + SignatureSize);
        // Fields set up to this point keep their values on failure; Valid, still false from the
        // reset, is what callers must check.
        if (!headerRead)
            return false;
    } catch (const platform::FileError&) {
        return false;
    }

    // 2000 becomes "Normal"; 2500 is no multiple of 1000 and stays "2500". The limit of 6000 keeps
    // the index within the seven names.
    if (CompressionMode % 1000 == 0 && CompressionMode <= 6000)
        CompressionModeStr = MONKEY_COMPRESSION[CompressionMode / 1000];
    else
        CompressionModeStr = std::to_string(CompressionMode);
    if (SampleRate > 0)
        Duration = static_cast<double>(TotalSamples) / SampleRate;
    if (Duration > 0) {
        // Tag sizes that add up to more than the file count as no audio instead of wrapping below
        // zero.
        const uint64_t audioBytes = FileSize > tagBytes ? FileSize - tagBytes : 0;
        BitRate = audioBytes * 8.0 / (Duration / 1000);
    }
    Valid = BitsPerSample > 0 && SampleRate > 0 && TotalSamples > 0 && Channels > 0;
    return Valid;
}

bool TMonkey::readOldHeader(const ByteSource& source, uint64_t pos) {
    const std::string header = source.read(pos, OldHeaderSize);
    if (header.size() < OldHeaderSize)
        return false;
    CompressionMode = readLE16(header, 0);
    FormatFlags = readLE16(header, 2);
    Channels = readLE16(header, 4);
    SampleRate = readLE32(header, 6);
    // The 8-bit flag wins if both are set; neither means 16 bits.
    BitsPerSample = (FormatFlags & Flag8Bit) ? 8 : (FormatFlags & Flag24Bit) ? 24 : 16;
    if (FormatFlags & FlagPeakLevel) {
        PeakLevel = readLE32(header, 26);
        PeakLevelRatio = PeakLevel / static_cast<double>(uint64_t{1} << BitsPerSample) / 2 * 100;
    }
    // Version must already be set by ReadFromStream and CompressionMode by the lines above,
    // because the frame length is derived from them.
    TotalSamples =
        samplesOf(readLE32(header, 18), oldBlocksPerFrame(Version, CompressionMode), readLE32(header, 22));
    return true;
}

// pos lies just after the signature, so offsets into the descriptor here are 6 less than from its
// start. PeakLevel stays 0 for this layout.
bool TMonkey::readNewHeader(const ByteSource& source, uint64_t pos) {
    const std::string descriptor = source.read(pos, DescriptorRestSize);
    if (descriptor.size() < DescriptorRestSize)
        return false;
    const uint32_t descriptorBytes = readLE32(descriptor, 2);
    const uint32_t headerBytes = readLE32(descriptor, 6);
    // A descriptor shorter than its known fields, or a header too short for the
    // stream's properties, cannot be a real file.
    if (descriptorBytes < DescriptorSize || headerBytes < NewHeaderSize)
        return false;
    // The descriptor's own length locates the header, so a longer descriptor is skipped whole:
    // with pos 6 and a length of 60, the header is read at 60.
    const uint64_t headerPos = pos - SignatureSize + descriptorBytes;
    const std::string header = source.read(headerPos, NewHeaderSize);
    if (header.size() < NewHeaderSize)
        return false;
    CompressionMode = readLE16(header, 0);
    FormatFlags = readLE16(header, 2);
    const uint32_t blocksPerFrame = readLE32(header, 4);
    BitsPerSample = readLE16(header, 16);
    Channels = readLE16(header, 18);
    SampleRate = readLE32(header, 20);
    TotalSamples = samplesOf(readLE32(header, 12), blocksPerFrame, readLE32(header, 8));
    return true;
}

double TMonkey::FGetRatio() const {
    if (!Valid)
        return 0;
    // Whole file, tags included, against the size of the same audio as plain PCM with a 44-byte
    // header. 44100 stereo 16-bit samples make 176444 bytes, so a file of 88222 gives 50.
    return FileSize /
           (static_cast<double>(TotalSamples) * Channels * BitsPerSample / 8 + CanonicalHeaderSize) * 100;
}

}  // namespace sv
