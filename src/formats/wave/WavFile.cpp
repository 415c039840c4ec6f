/*
 * Reads a WAVE header into stream properties and derives duration and compression ratio from them.
 * The chunk walk gathers the format, the data position and the "fact" count first; the fields are
 * filled only afterwards, once channels and block size have proved usable. The derived getters
 * rest on Valid and on HeaderSize never exceeding FileSize.
 */
#include "formats/wave/WavFile.h"

#include <algorithm>
#include <array>

#include "formats/io/BinaryText.h"
#include "formats/riff/RiffChunks.h"
#include "platform/FileError.h"

namespace sv {
namespace {

constexpr size_t RiffHeaderSize = 12;
constexpr uint32_t MinFormatSize = 16;
constexpr uint64_t CanonicalHeaderSize = 44;
constexpr uint32_t FactSize = 4;  // the sample count

constexpr std::array<const char*, 3> WAV_MODE{"Unknown", "Mono", "Stereo"};

struct FormatName {
    uint16_t id;
    const char* name;
};
constexpr std::array<FormatName, 6> FormatNames{{
    {1, "Windows PCM"},
    {2, "Microsoft ADPCM"},
    {6, "A-LAW"},
    {7, "MU-LAW"},
    {17, "DVI/IMA ADPCM"},
    {WaveFormatMPEGLayer3, "MPEG Layer III"},
}};

}  // namespace

void TWAVfile::FResetData() {
    *this = TWAVfile{};
}

// FileName is set last because ReadFromStream resets the whole object. A read error midway resets
// it again, so no half-filled header is left behind.
bool TWAVfile::ReadFromFile(const std::string& fileName) {
    FResetData();
    const FileByteSource source(fileName);
    if (!source.isOpen())
        return false;
    try {
        if (!ReadFromStream(source))
            return false;
    } catch (const platform::FileError&) {
        FResetData();
        return false;
    }
    if (Valid)
        FileName = fileName;
    return true;
}

bool TWAVfile::ReadFromStream(const ByteSource& source) {
    FResetData();
    const std::string riff = source.read(0, RiffHeaderSize);
    if (riff.size() < RiffHeaderSize)
        return false;
    if (riff.compare(0, 4, "RIFF") != 0 || riff.compare(8, 4, "WAVE") != 0)
        return true;

    std::string format;
    uint64_t formatEnd = 0;
    uint64_t dataPos = 0;
    uint32_t dataSize = 0;
    bool dataFound = false;
    uint32_t factSamples = 0;
    // The callback returns true to go on and false to stop. A "data" chunk ahead of "fmt " is
    // stepped over, and the first one after it ends the walk, so a "fact" chunk counts only when
    // it comes before that.
    WalkRiffChunks(source, RiffHeaderSize, [&](const RiffChunk& chunk) {
        if (chunk.Id == "fact" && chunk.Size >= FactSize) {
            factSamples = readLE32(source.read(chunk.DataPos, FactSize), 0);
            return true;
        }
        if (format.empty() && chunk.Id == "fmt ") {
            if (chunk.Size < MinFormatSize)
                return false;
            format = source.read(chunk.DataPos, MinFormatSize);
            FormatSize = chunk.Size;
            formatEnd = chunk.DataPos + chunk.Size;
            return format.size() == MinFormatSize;
        }
        if (!format.empty() && chunk.Id == "data") {
            dataFound = true;
            dataPos = chunk.DataPos;
            dataSize = chunk.Size;
            return false;
        }
        return true;
    });
    // Without a full format or with zero channels the file counts as another kind: Valid stays
    // false, though FormatSize may already be set.
    if (format.size() < MinFormatSize || readLE16(format, 2) == 0)
        return true;

    const uint16_t blockAlign = readLE16(format, 12);
    if (blockAlign == 0) {
        // Without a block size there is no sample count: the header is unusable.
        FResetData();
        return false;
    }
    Valid = true;
    FormatID = readLE16(format, 0);
    ChannelNumber = static_cast<uint8_t>(readLE16(format, 2));
    SampleRate = readLE32(format, 4);
    BytesPerSecond = readLE32(format, 8);
    BlockAlign = blockAlign;
    BitsPerSample = static_cast<uint8_t>(readLE16(format, 14));

    const uint64_t present = source.size();
    // Streamed files leave the sizes at their maximum: count only what is there.
    FileSize = std::min<uint64_t>(uint64_t{readLE32(riff, 4)} + 8, present);
    // With no data chunk, the data is taken to start after the format chunk and one 8-byte chunk
    // header.
    HeaderSize = dataFound ? dataPos : formatEnd + 8;
    const uint64_t dataBytes =
        dataFound && dataPos < present ? std::min<uint64_t>(dataSize, present - dataPos) : 0;
    // Uncompressed data holds one sample frame per block; compressed data (ADPCM,
    // GSM and the like) holds many, and its "fact" chunk says how many in all.
    const bool framePerBlock = BitsPerSample > 0 && BlockAlign == ChannelNumber * ((BitsPerSample + 7) / 8);
    SampleNumber = framePerBlock ? dataBytes / BlockAlign : factSamples;
    // FGetDuration subtracts HeaderSize from FileSize, both unsigned; without this limit a short
    // file would wrap to a huge length.
    HeaderSize = std::min(HeaderSize, FileSize);
    BitRate = BytesPerSecond * 8.0 / 1000.0;
    return true;
}

std::string TWAVfile::FGetFormat() const {
    for (const FormatName& f : FormatNames)
        if (f.id == FormatID)
            return f.name;
    return {};
}

// The channel count is the index into the names, so 0 gives "Unknown" and 3 or more falls outside
// the table.
std::string TWAVfile::FGetChannelMode() const {
    return ChannelNumber < WAV_MODE.size() ? WAV_MODE[ChannelNumber] : "Multichannel";
}

// The sample count comes first; the byte rate is a fallback for a count of 0, such as compressed
// data without a "fact" chunk, and takes everything after the header as audio.
double TWAVfile::FGetDuration() const {
    if (!Valid)
        return 0;
    if (SampleNumber > 0 && SampleRate > 0)
        return static_cast<double>(SampleNumber) / SampleRate;
    if (SampleNumber == 0 && BytesPerSecond > 0)
        return static_cast<double>(FileSize - HeaderSize) / BytesPerSecond;
    return 0;
}

// File size against the same samples as plain PCM with a 44-byte header. One second of 16-bit
// stereo at 44,100 Hz is 176,444 bytes, so such a file gives 100. The added header also keeps the
// divisor above zero.
double TWAVfile::FGetRatio() const {
    if (!Valid)
        return 0;
    const double samples = SampleNumber > 0 ? static_cast<double>(SampleNumber) : FGetDuration() * SampleRate;
    const double pcmSize = samples * (BitsPerSample * ChannelNumber / 8.0) + CanonicalHeaderSize;
    return static_cast<double>(FileSize) / pcmSize * 100;
}

}  // namespace sv
