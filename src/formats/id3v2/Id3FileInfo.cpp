/*
 * Finds the first MPEG frame header from a given offset and works out the stream's bit rate, frame
 * size and play time. Read fixes the order: reset, search, frame header, Xing or Info header, file
 * size and ID3v1 check, then Calc, which relies on all the fields set before it. When no header is
 * found, or too few bytes follow it, the object stays in its reset state and is not valid.
 */
#include "formats/id3v2/Id3FileInfo.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "formats/records/FirstFrameSearch.h"

namespace sv {
namespace {

constexpr size_t kSearchBlock = 3840;
// Enough for the furthest read in ParseVbrTag: offset 36, then the 4-byte mark, flags, frame count
// and byte count, makes 52.
constexpr size_t kHeaderBytes = 52;
constexpr int kMPEG1 = 3;
constexpr int kLayerI = 3;
constexpr int kLayerIII = 1;

// Indexed by the header's version bits, then its two sampling-rate bits. The -1 of a reserved
// index fails the "> 0" tests in Calc.
constexpr int kSamplingRates[4][4] = {
    {11025, 12000, 8000, -1},  // MPEG 2.5
    {0, 0, 0, -1},             // reserved
    {22050, 24000, 16000, -1},
    {44100, 48000, 32000, -1},
};

constexpr int kBitrates[5][16] = {
    {-2, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, -1},
    {-2, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, -1},
    {-2, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, -1},
    {-2, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, -1},
    {-2, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, -1},
};

int bitrateRow(int version, int layer) {
    if (version == kMPEG1)
        return layer == kLayerI ? 0 : layer == 2 ? 1 : layer == kLayerIII ? 2 : 0;
    return layer == kLayerI ? 3 : layer == 0 ? 0 : 4;
}

// The frame-length coefficient; MPEG 2 and 2.5 Layer III frames hold half the samples.
double coefficient(int version, int layer) {
    // The coefficients include the factor 1000 for rates in kbit/s. MPEG 1 Layer III at 128 kbit/s
    // and 44100 Hz gives 144000 * 128 / 44100, about 417.96 bytes a frame before padding.
    if (layer == kLayerI)
        return 48000;
    if (layer == 0)
        return 1;
    return version != kMPEG1 && layer == kLayerIII ? 72000 : 144000;
}

uint32_t bigEndian32(const uint8_t* p) {
    // Each byte is widened first, since a top byte of 0x80 or more shifted by 24 would not fit a
    // signed int.
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

bool isFrameStart(uint8_t first, uint8_t second) {
    return first == 0xFF && (second & 0xE0) == 0xE0;
}

// The offset of the first FF whose next byte has its three top bits set, or -1.
// Searches the bytes where the file keeps them, without a copy, as far as a
// first frame is looked for.
int64_t findFrameHeader(const ByteSource& source, uint64_t start) {
    std::string spare;
    uint8_t previous = 0;
    const uint64_t end = std::min(source.size(), start + FirstFrameSearchBytes);
    for (uint64_t pos = start; pos < end;) {
        const std::string_view view =
            source.view(pos, static_cast<size_t>(std::min<uint64_t>(kSearchBlock, end - pos)), spare);
        const auto* block = reinterpret_cast<const uint8_t*>(view.data());
        const size_t got = view.size();
        if (got == 0)
            break;
        // A header can straddle two blocks, with its FF as the last byte of the one before, hence
        // the position one back.
        if (pos > start && isFrameStart(previous, block[0]))
            return static_cast<int64_t>(pos - 1);
        for (size_t i = 0; i + 1 < got; ++i)
            if (isFrameStart(block[i], block[i + 1]))
                return static_cast<int64_t>(pos + i);
        previous = block[got - 1];
        // Advances by what the source returned, which may be less than was asked for.
        pos += got;
    }
    return -1;
}

}  // namespace

void TJvID3FileInfo::Read(const ByteSource& source, uint64_t start) {
    Reset();
    const int64_t found = findFrameHeader(source, start);
    uint8_t header[kHeaderBytes];
    // The full 52 bytes are required because both parsers index into them without checking a
    // length.
    if (found < 0 || source.readAt(static_cast<uint64_t>(found), header, kHeaderBytes) != kHeaderBytes)
        return;
    HeaderPosition = found;
    ParseMPEGTag(header);
    ParseVbrTag(header);
    FileSize = static_cast<int64_t>(source.size());
    // The ID3v1 tag, the last 128 bytes of a file, matters only when Calc must derive the audio
    // size from the file size. A byte count from the Xing header skips this read, and HasID3v1
    // then stays false.
    if (ByteCount == 0 && FileSize >= 128) {
        char tag[3] = {};
        HasID3v1 = source.readAt(static_cast<uint64_t>(FileSize - 128), tag, 3) == 3 &&
                   std::memcmp(tag, "TAG", 3) == 0;
    }
    Calc();
}

void TJvID3FileInfo::ParseMPEGTag(const uint8_t* b) {
    // The header bit is inverted: zero means that a checksum protects the frame.
    if (!(b[1] & 0x01))
        HeaderFlags |= 1u << mhfProtected;
    Layer = b[1] >> 1 & 3;
    Version = b[1] >> 3 & 3;
    // Version and Layer are stored before this exit because IsValid tests them. The sampling rate
    // and bit rate stay 0, so Calc derives no length.
    if (Layer == 0 || Version == 1)
        return;
    if (b[2] & 0x01)
        HeaderFlags |= 1u << mhfPrivate;
    SamplingRate = kSamplingRates[Version][b[2] >> 2 & 3];
    Bitrate = kBitrates[bitrateRow(Version, Layer)][b[2] >> 4];
    if (Bitrate == -1)
        return;
    Emphasis = b[3] & 3;
    if (b[3] & 0x04)
        HeaderFlags |= 1u << mhfOriginal;
    if (b[3] & 0x08)
        HeaderFlags |= 1u << mhfCopyrighted;
    ModeExtension = b[3] >> 4 & 3;
    ChannelMode = b[3] >> 6 & 3;
    PaddingSize = (b[2] & 0x02) ? (Layer == kLayerI ? 4 : 1) : 0;
}

void TJvID3FileInfo::ParseVbrTag(const uint8_t* b) {
    constexpr int kMono = 3;
    const bool mono = (b[3] >> 6 & 3) == kMono;
    const int mpegVersion = b[1] >> 3 & 3;
    // The Xing mark follows the 4-byte frame header and the Layer III side information, which
    // takes 32 bytes in MPEG 1 stereo, 17 in MPEG 1 mono or lower-version stereo, and 9 in
    // lower-version mono.
    const size_t at = mpegVersion == kMPEG1 ? (mono ? 21 : 36) : (mono ? 13 : 21);
    if (std::memcmp(b + at, "Xing", 4) != 0 && std::memcmp(b + at, "Info", 4) != 0)
        return;
    IsVBR = true;
    const uint32_t flags = bigEndian32(b + at + 4);
    size_t next = at + 8;
    // Fields are present only when their flag is set, so the byte count moves up four bytes when
    // there is no frame count.
    if (flags & 1) {
        FrameCount = static_cast<int>(bigEndian32(b + next));
        next += 4;
    }
    if (flags & 2)
        ByteCount = bigEndian32(b + next);
}

void TJvID3FileInfo::Calc() {
    if (ByteCount == 0)
        ByteCount = FileSize - HeaderPosition - (HasID3v1 ? 128 : 0);
    const double coeff = coefficient(Version, Layer);
    // With both counts known, the average frame length gives the average bit rate, replacing that
    // of the first frame. This inverts the frame-length formula: 417.96 bytes at 44100 Hz comes
    // back as 128 kbit/s.
    if (ByteCount > 0 && FrameCount > 0 && SamplingRate > 0) {
        const double average = static_cast<double>(ByteCount) / FrameCount;
        FrameLength = static_cast<int>(std::nearbyint(average));
        const double rate = SamplingRate * average / coeff;
        Bitrate = static_cast<int>(std::nearbyint(rate));
        if (rate > 0)
            LengthInSec = static_cast<int>(static_cast<double>(ByteCount) * 8 / (rate * 1000));
    } else if (Bitrate > 0) {
        // A constant rate gives the time directly: 3840000 bytes at 128 kbit/s last 240 seconds.
        // The 64-bit factor keeps the product from overflowing an int.
        LengthInSec = static_cast<int>(ByteCount * 8 / (int64_t{Bitrate} * 1000));
    }
    // Runs when no average set the frame length. Free format has no known rate to compute from,
    // and the length test below keeps a zero or negative result out of the division.
    if (FrameLength == 0 && Bitrate != -2 && SamplingRate > 0) {
        const double length = coeff * Bitrate / SamplingRate + PaddingSize;
        if (length > 0) {
            FrameCount = static_cast<int>(std::nearbyint(static_cast<double>(ByteCount) / length));
            FrameLength = static_cast<int>(std::nearbyint(length));
        }
    }
}

}  // namespace sv
