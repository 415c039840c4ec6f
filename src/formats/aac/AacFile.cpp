/*
 * Reads the stream properties of AAC audio. ReadFromStream reads the tags first, because the size
 * of the ID3v2 tag says where the audio starts; the first bytes there choose between readADIF,
 * which takes everything from one header, and readADTS, which walks the frames. The getters
 * compute from the fields the last read left behind. AACLastFrameCut stands apart: it walks an
 * ADTS stream by itself to tell whether the file ends inside a frame.
 */
#include "formats/aac/AacFile.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "formats/aac/AacRoutines.h"

namespace sv {
namespace {

// These values are also indexes into the name tables below, so both must keep the same order, with
// 0 as "Unknown".
constexpr uint8_t HeaderUnknown = 0, HeaderADIF = 1, HeaderADTS = 2;
constexpr uint8_t MPEG2 = 1, MPEG4 = 2;
constexpr uint8_t BitRateCBR = 1, BitRateVBR = 2;
constexpr uint32_t SamplesPerFrame = 1024;
constexpr uint32_t ADTSSync = 0xFFF;
constexpr uint32_t VBRFullness = 0x7FF;

// Indexed by a four-bit field, so all 16 entries are needed; the codes without a rate give 0,
// which FIsValid refuses.
constexpr std::array<uint32_t, 16> SampleRates{96000, 88200, 64000, 48000, 44100, 32000, 24000, 22050,
                                               16000, 12000, 11025, 8000,  0,     0,     0,     0};
constexpr std::array<const char*, 3> AAC_HEADER_TYPE{"Unknown", "ADIF", "ADTS"};
constexpr std::array<const char*, 3> AAC_MPEG_VERSION{"Unknown", "MPEG-2", "MPEG-4"};
constexpr std::array<const char*, 5> AAC_PROFILE{"Unknown", "AAC Main", "AAC LC", "AAC SSR", "AAC LTP"};
constexpr std::array<const char*, 3> AAC_BITRATE_TYPE{"Unknown", "CBR", "VBR"};

// An index outside the table gives the first name, "Unknown".
template <size_t N>
const char* nameOf(const std::array<const char*, N>& names, size_t index) {
    return index < N ? names[index] : names[0];
}

// Reads bit fields at any position; a file source serves the reads of a walk
// through the frames of a long ADTS stream from its window, not one call each.
class BitReader {
  public:
    explicit BitReader(const ByteSource& source) : source_(source) {}

    // `count` (1 to 25) bits at bit position `pos`, high bit first; bits past
    // the end read as 0.
    uint32_t bits(uint64_t pos, unsigned count) const {
        // Zeroed first, so bytes that a short read does not fill count as 0.
        unsigned char bytes[4] = {};
        source_.readAt(pos / 8, bytes, sizeof bytes);
        const uint32_t value =
            uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
        // The left shift drops the bits before `pos`, the right shift those after the field. Up to
        // 7 bits are lost in front, which leaves 25 of the 32. For 13 bits at position 30, byte 3
        // is the first read, 6 bits are dropped and the value moves down by 19.
        return (value << (pos % 8)) >> (32 - count);
    }

  private:
    // Only a reference, so the source must outlive the reader.
    const ByteSource& source_;
};

// Early MPEG-4 headers carried two emphasis bits before the frame length;
// current ones do not. The first frame, at `frameStart`, shows which layout the
// file uses: the bit of its length field from the frame's start.
unsigned adtsLengthOffset(const BitReader& reader, uint64_t frameStart, uint64_t fileSize) {
    const auto syncsAt = [&](uint64_t bytePos) {
        // A frame that reaches the end of the file has no successor to check, so its length counts
        // as fitting.
        return bytePos >= fileSize || reader.bits(bytePos * 8, 12) == ADTSSync;
    };
    const uint64_t p = frameStart * 8;
    const bool mpeg4 = reader.bits(p + 12, 1) == 0;
    // Offset 32 is chosen only when the length at 30 leads to no sync word and the one at 32 does;
    // when both or neither fit, the current layout is kept.
    if (mpeg4 && !syncsAt(frameStart + reader.bits(p + 30, 13)) &&
        syncsAt(frameStart + reader.bits(p + 32, 13)))
        return 32;
    return 30;
}

}  // namespace

bool AACLastFrameCut(const ByteSource& source) {
    TID3v2 id3v2;
    id3v2.ReadHeader(source);
    const uint64_t size = source.size();
    const uint64_t start = id3v2.Exists ? id3v2.Size : 0;
    const BitReader reader(source);
    // Without an ADTS frame at the start there are no lengths to follow, so an ADIF or empty file
    // is not reported as cut.
    if (start >= size || reader.bits(start * 8, 12) != ADTSSync)
        return false;
    const unsigned lengthOffset = adtsLengthOffset(reader, start, size);
    // Every frame says its length, its header included.
    constexpr uint32_t headerSize = 7;
    for (uint64_t pos = start; pos < size;) {
        // A header cut short: the bytes left begin one as far as they go.
        if (size - pos < headerSize) {
            // With one byte left, 8 bits are compared with 0xFFF >> 4 = 0xFF; with two or more,
            // the full 12 bits. Other leftovers, such as text, do not count as a cut frame.
            const auto syncBits = static_cast<unsigned>(std::min<uint64_t>(12, (size - pos) * 8));
            return reader.bits(pos * 8, syncBits) == ADTSSync >> (12 - syncBits);
        }
        // Data that is no frame, such as a tag after the audio, ends the walk without a cut.
        if (reader.bits(pos * 8, 12) != ADTSSync)
            return false;
        const uint32_t length = reader.bits(pos * 8 + lengthOffset, 13);
        // A frame cannot be shorter than its header, and a length of 0 would keep the loop in
        // place.
        if (length < headerSize)
            return false;
        // A frame of 400 bytes with 300 left is cut; one that ends exactly at the file's end lets
        // the loop finish with false.
        if (length > size - pos)
            return true;
        pos += length;
    }
    return false;
}

void TAACfile::FResetData() {
    FileSize = 0;
    HeaderTypeID = MPEGVersionID = ProfileID = Channels = 0;
    SampleRate = BitRate = 0;
    BitRateTypeID = 0;
    TotalFrames = 0;
    ID3v1.ResetData();
    ID3v2.ResetData();
    APEtag.ResetData();
}

bool TAACfile::ReadFromFile(const std::string& fileName) {
    // Cleared here as well, so a failure before ReadFromStream runs leaves no values of an earlier
    // file.
    FResetData();
    return ReadRegularFile(*this, fileName);
}

bool TAACfile::ReadFromStream(const ByteSource& source) {
    FResetData();
    if (!ID3v2.ReadFromStream(source) || !ID3v1.ReadFromStream(source) || !APEtag.ReadFromStream(source))
        return false;
    FileSize = source.size();
    // May hold fewer than four bytes in a short file, hence the size check before the sync bits
    // are tested.
    const std::string start = source.read(ID3v2.Size, 4);
    if (start == "ADIF")
        HeaderTypeID = HeaderADIF;
    else if (start.size() >= 2 && static_cast<uint8_t>(start[0]) == 0xFF &&
             (static_cast<uint8_t>(start[1]) & 0xF0) == 0xF0)
        HeaderTypeID = HeaderADTS;
    if (HeaderTypeID == HeaderADIF)
        readADIF(source);
    else if (HeaderTypeID == HeaderADTS)
        readADTS(source);
    // True says that the tags were read, not that audio was recognised; FIsValid answers that.
    return true;
}

void TAACfile::readADIF(const ByteSource& source) {
    BitReader reader(source);
    uint64_t p = uint64_t{ID3v2.Size} * 8;
    p += reader.bits(p + 32, 1) ? 107 : 35;  // with or without the 72-bit copyright id
    BitRateTypeID = reader.bits(p, 1) ? BitRateVBR : BitRateCBR;
    BitRate = reader.bits(p + 1, 23);
    // Steps over the type flag, the 23-bit rate, a 4-bit count and a 4-bit tag, 32 bits in all; a
    // constant-rate header has a 20-bit buffer field among them, which makes 52.
    p += BitRateTypeID == BitRateCBR ? 52 : 32;
    MPEGVersionID = MPEG4;
    // Stored one higher because 0 means unknown: a field value of 1 becomes 2, "AAC LC".
    ProfileID = static_cast<uint8_t>(reader.bits(p, 2) + 1);
    SampleRate = SampleRates[reader.bits(p + 2, 4)];
    Channels = static_cast<uint8_t>(reader.bits(p + 6, 4) + reader.bits(p + 10, 4) + reader.bits(p + 14, 4) +
                                    reader.bits(p + 18, 2));
}

void TAACfile::readADTS(const ByteSource& source) {
    BitReader reader(source);
    const uint64_t audioStart = ID3v2.Size;
    // 0 means not yet known; the first frame settles the layout for all that follow.
    unsigned lengthOffset = 0;
    uint64_t offset = 0;
    uint32_t count = 0;
    do {
        const uint64_t frameStart = audioStart + offset;
        const uint64_t p = frameStart * 8;
        ++count;
        if (reader.bits(p, 12) != ADTSSync)
            break;
        MPEGVersionID = reader.bits(p + 12, 1) ? MPEG2 : MPEG4;
        ProfileID = static_cast<uint8_t>(reader.bits(p + 16, 2) + 1);
        SampleRate = SampleRates[reader.bits(p + 18, 4)];
        Channels = static_cast<uint8_t>(reader.bits(p + 23, 3));
        if (lengthOffset == 0)
            lengthOffset = adtsLengthOffset(reader, frameStart, FileSize);
        const uint64_t q = p + lengthOffset;
        const uint32_t frameLength = reader.bits(q, 13);
        // The buffer fullness field follows the length directly, and all ones in it mark a
        // variable rate.
        BitRateTypeID = reader.bits(q + 13, 11) == VBRFullness ? BitRateVBR : BitRateCBR;
        if (frameLength == 0)
            break;  // the walk would never move on
        // The length includes the header, so this lands on the next frame's sync word.
        offset += frameLength;
        // One frame is enough to give a constant rate; a variable one is averaged over the walk.
        if (BitRateTypeID == BitRateCBR)
            break;
    } while (audioStart + offset < FileSize);
    TotalFrames = count;
    // Average bits per sample times samples per second: one 512-byte frame at 48000 Hz gives 512 *
    // 8 / 1024 = 4 bits, so 192000. `count` is at least 1 here, as the loop body runs before its
    // test.
    BitRate = static_cast<uint32_t>(std::lround(SampleRate * (offset * 8.0 / SamplesPerFrame / count)));
}

double TAACfile::FGetDuration() const {
    if (BitRate == 0)
        return 0;
    // The subtraction is unsigned and would wrap for a tag larger than the file. 2,400,000 audio
    // bytes at 192000 bits per second give 100 seconds.
    const uint64_t audioBytes = FileSize > ID3v2.Size ? FileSize - ID3v2.Size : 0;
    return audioBytes * 8.0 / BitRate;
}

bool TAACfile::FIsValid() const {
    return HeaderTypeID != HeaderUnknown && Channels != 0 && SampleRate > 0 && BitRate > 0;
}

double TAACfile::FGetRatio() const {
    if (!FIsValid())
        return 0;
    return FileSize / (static_cast<double>(TotalFrames) * SamplesPerFrame * Channels * 2 + 44) * 100;
}

std::string TAACfile::FGetHeaderType() const {
    return nameOf(AAC_HEADER_TYPE, HeaderTypeID);
}

std::string TAACfile::FGetMPEGVersion() const {
    return nameOf(AAC_MPEG_VERSION, MPEGVersionID);
}

std::string TAACfile::FGetProfile() const {
    return nameOf(AAC_PROFILE, ProfileID);
}

std::string TAACfile::FGetBitRateType() const {
    return nameOf(AAC_BITRATE_TYPE, BitRateTypeID);
}

}  // namespace sv
