/*
 * Reads the True Audio header, which stands right behind a leading ID3v2 tag, so that tag is read
 * first and its size gives the header's place. TTTA::ReadFromStream clears the object, reads the
 * three tags and then the header, and works out duration and bit rate from it. TTALastFrameCut
 * needs no TTTA object: it adds up the frame size table to tell whether the file ends before its
 * last frame does.
 */
#include "formats/tta/Tta.h"

#include "formats/io/BinaryText.h"
#include "formats/io/FileRewrite.h"
#include "formats/tta/TtaRoutines.h"

namespace sv {
namespace {

constexpr size_t HeaderSize = 22;  // "TTA1" and 18 bytes of fields
constexpr double CanonicalHeaderSize = 44;

}  // namespace

bool TTALastFrameCut(const ByteSource& source) {
    TID3v2 id3v2;
    id3v2.ReadHeader(source);
    const uint64_t start = id3v2.Exists ? id3v2.Size : 0;
    const std::string header = source.read(start, HeaderSize);
    if (header.size() < HeaderSize || header.compare(0, 4, "TTA1") != 0)
        return false;
    // Frames of 256/245 of a second follow a table of their sizes and its CRC.
    const uint64_t frameSamples = uint64_t{readLE32(header, 10)} * 256 / 245;
    if (frameSamples == 0)
        return false;
    // Rounds up, since the last frame may be short: at 44100 Hz a frame has 46080 samples, so
    // 100000 samples take 3 frames and, with the CRC, a table of 16 bytes.
    const uint64_t frames = (readLE32(header, 14) + frameSamples - 1) / frameSamples;
    const uint64_t tableStart = start + HeaderSize;
    const uint64_t tableBytes = frames * 4 + 4;
    // The whole header was read, so the file reaches at least to tableStart and the subtraction
    // cannot wrap.
    if (tableBytes > source.size() - tableStart)
        return true;
    if (tableBytes > MaxDeclaredSize)
        return false;
    const std::string table = source.read(tableStart, static_cast<size_t>(frames * 4));
    uint64_t end = tableStart + tableBytes;
    for (size_t at = 0; at + 4 <= table.size(); at += 4) end += readLE32(table, at);
    return end > source.size();
}

void TTTA::FResetData() {
    FileSize = 0;
    Valid = false;
    AudioFormat = Channels = BitsPerSample = 0;
    SampleRate = Samples = CRC32 = 0;
    BitRate = Duration = 0;
    ID3v1.ResetData();
    ID3v2.ResetData();
    APEtag.ResetData();
}

bool TTTA::ReadFromFile(const std::string& fileName) {
    const FileByteSource source(fileName);
    RequireOpen(source, fileName);
    return ReadFromStream(source);
}

bool TTTA::ReadFromStream(const ByteSource& source) {
    FResetData();
    ID3v2.ReadFromStream(source);
    ID3v1.ReadFromStream(source);
    APEtag.ReadFromStream(source);

    // From here on a false return leaves the tags filled, but Valid false and the stream fields at
    // 0.
    const std::string header = source.read(ID3v2.Exists ? ID3v2.Size : 0, HeaderSize);
    if (header.size() < HeaderSize || header.compare(0, 4, "TTA1") != 0)
        return false;
    const uint32_t sampleRate = readLE32(header, 10);
    if (sampleRate == 0)
        return false;  // no duration or bit rate can follow from it

    FileSize = source.size();
    Valid = true;
    AudioFormat = readLE16(header, 4);
    Channels = readLE16(header, 6);
    BitsPerSample = readLE16(header, 8);
    SampleRate = sampleRate;
    Samples = readLE32(header, 14);
    CRC32 = readLE32(header, 18);
    Duration = static_cast<double>(Samples) / SampleRate;
    if (Duration > 0)
        BitRate = FileSize * 8.0 / Duration / 1000;
    return true;
}

// Compares the file with the same samples as plain PCM plus 44 bytes: 1000000 samples of 16-bit
// stereo make 4000044 bytes, so a file of 2000022 gives 50.
double TTTA::FGetRatio() const {
    return FileSize / (static_cast<double>(Samples) * Channels * BitsPerSample / 8 + CanonicalHeaderSize) *
           100;
}

}  // namespace sv
