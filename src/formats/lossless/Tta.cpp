/*
 * Reads the fixed header of a True Audio stream after the tags around it, because the header
 * starts where a leading ID3v2 tag ends; the tag results stand even when the header is then
 * refused.
 */
#include "formats/lossless/Tta.h"

#include "formats/io/BinaryText.h"
#include "formats/io/FileRewrite.h"

namespace sv {
namespace {

constexpr size_t HeaderSize = 22;  // "TTA1" and 18 bytes of fields
constexpr double CanonicalHeaderSize = 44;

}  // namespace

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

// Compares the file with its samples as plain PCM behind a 44-byte header, in percent: 1,000,000
// samples of 2 channels at 16 bits make 4,000,044 bytes, so a file of 2,000,022 gives 50. The
// header size also keeps the divisor above zero after a reset.
double TTTA::FGetRatio() const {
    return FileSize / (static_cast<double>(Samples) * Channels * BitsPerSample / 8 + CanonicalHeaderSize) *
           100;
}

}  // namespace sv
