/*
 * Locates the first MPEG audio frame after an ID3v2 tag and derives stream properties from its
 * four header bytes and an optional Xing, Info or VBRI header. The read methods all lead to
 * readStream, which fills FirstFrame, VBRHeader, EncoderSignature and the audio bounds; the
 * getters compute from that shared state on each call, so a read must come first. FResetData sets
 * codes that the getters turn into zeros and "unknown" texts, and read returns to that state when
 * no frame turns up. The free functions work on byte views and do no file access themselves.
 */
#include "formats/mpeg/MpegAudio.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "formats/io/BinaryText.h"
#include "formats/records/FirstFrameSearch.h"
#include "platform/FileError.h"

namespace sv {
namespace {

constexpr size_t BlockSize = 3458;
constexpr size_t LastCandidate = BlockSize / 2;  // start positions 0 to 1729 of a block
// BlockSize less the 8 bytes of a signature, so this is the furthest back a signature can start in
// a full block.
constexpr size_t SignatureSpanLimit = 3450;
constexpr size_t ID3v1Length = 128;
constexpr size_t VBRIOffset = 36;  // a VBRI header always stands 32 bytes after the frame header

// The header's codes this reader tells apart (VersionTexts and LayerTexts name them all).
constexpr uint8_t MPEG1 = 3;
constexpr uint8_t LayerII = 2, LayerI = 3;
constexpr uint8_t ModeStereo = 0, ModeDual = 2, ModeMono = 3;

// kbit/s by [MPEG 1 or not][layer code][bit rate index].
constexpr uint16_t BitRates[2][4][16] = {
    {
        {},
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
    },
    {
        {},
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
        {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
    },
};

// Hz by [version code][sample rate index].
constexpr uint32_t SampleRates[4][4] = {
    {11025, 12000, 8000, 0},
    {0, 0, 0, 0},
    {22050, 24000, 16000, 0},
    {44100, 48000, 32000, 0},
};

constexpr std::string_view VersionTexts[] = {"MPEG 2.5", "MPEG ?", "MPEG 2", "MPEG 1"};
constexpr std::string_view LayerTexts[] = {"Layer ?", "Layer III", "Layer II", "Layer I"};
// The fifth text answers to the mode code 4 set by FResetData; a decoded header has only two bits
// and gives 0 to 3.
constexpr std::string_view ChannelModeTexts[] = {"Stereo", "Joint Stereo", "Dual Channel", "Mono", "Unknown"};
constexpr std::string_view EmphasisTexts[] = {"None", "50/15 ms", "Unknown", "CCIT J.17"};
// Indexed directly by MPEGEncoder, so the order here must follow that enum.
constexpr std::string_view EncoderTexts[] = {"Unknown", "Xing", "FhG",   "LAME",
                                             "Blade",   "GoGo", "Shine", "QDesign"};

// Reads past the end give 0, which lets the parsers use fixed offsets in a short block without
// checking each one.
uint8_t byteAt(std::string_view bytes, size_t pos) {
    return pos < bytes.size() ? static_cast<uint8_t>(bytes[pos]) : 0;
}

// Accepts a position only if all four header bytes are present and no field holds a value the
// tables cannot use. The bytes FF FB 90 00 pass: MPEG 1, Layer III, bit rate index 9, sample rate
// index 0.
bool isFrameHeader(std::string_view bytes, size_t pos) {
    // The position is compared first because the unsigned subtraction would wrap for one beyond
    // the end, as happens when a frame length leads out of the block.
    if (pos > bytes.size() || bytes.size() - pos < 4)
        return false;
    const uint8_t b0 = byteAt(bytes, pos), b1 = byteAt(bytes, pos + 1), b2 = byteAt(bytes, pos + 2),
                  b3 = byteAt(bytes, pos + 3);
    // After the 11 sync bits this refuses the reserved version and layer, bit rate indexes 0 and
    // 15, sample rate index 3 and emphasis 2. Each refusal cuts down chance matches in other data.
    return b0 == 0xFF && b1 >= 0xE0 && ((b1 >> 3) & 3) != 1 && ((b1 >> 1) & 3) != 0 && b2 < 0xF0 &&
           b2 > 0x0F && ((b2 >> 2) & 3) != 3 && (b3 & 3) != 2;
}

// Splits the header into its fields without judging them; callers run isFrameHeader on the
// position first. Found, Position and Size are left for searchFrameInBlock to set.
FrameData decodeHeader(std::string_view bytes, size_t pos) {
    FrameData f;
    for (size_t i = 0; i < 4; ++i) f.HeaderBytes[i] = byteAt(bytes, pos + i);
    const auto& h = f.HeaderBytes;
    f.VersionCode = (h[1] >> 3) & 3;
    f.LayerCode = (h[1] >> 1) & 3;
    // The bit is inverted in the stream: 0 means that a CRC is present.
    f.HasCRC = (h[1] & 1) == 0;
    f.BitRateIndex = h[2] >> 4;
    f.SampleRateIndex = (h[2] >> 2) & 3;
    f.PaddingFlag = (h[2] >> 1) & 1;
    f.PrivateFlag = h[2] & 1;
    f.ChannelModeCode = h[3] >> 6;
    f.ModeExtension = (h[3] >> 4) & 3;
    f.CopyrightFlag = (h[3] >> 3) & 1;
    f.OriginalFlag = (h[3] >> 2) & 1;
    f.EmphasisCode = h[3] & 3;
    return f;
}

uint16_t tableBitRate(const FrameData& f) {
    // The reset state has version code 1, so it ends here with a bit rate of 0.
    if (f.VersionCode == 1 || f.LayerCode == 0 || f.BitRateIndex > 15)
        return 0;
    // MPEG 2 and 2.5 share the first half of the table.
    return BitRates[f.VersionCode == MPEG1 ? 1 : 0][f.LayerCode][f.BitRateIndex];
}

uint32_t tableSampleRate(const FrameData& f) {
    return f.SampleRateIndex < 4 ? SampleRates[f.VersionCode & 3][f.SampleRateIndex] : 0;
}

// Bytes per kbit/s per Hz of a frame: frame length = coefficient * bit rate / sample rate.
uint32_t coefficient(const FrameData& f) {
    // Eight times this value is the number of samples in a frame: 48 stands for 384, 144 for 1152
    // and 72 for 576. The duration and sample getters depend on that relation.
    if (f.LayerCode == LayerI)
        return 48;
    if (f.VersionCode == MPEG1 || f.LayerCode == LayerII)
        return 144;
    return 72;
}

uint32_t paddingSize(const FrameData& f) {
    return f.PaddingFlag ? (f.LayerCode == LayerI ? 4 : 1) : 0;
}

uint32_t frameLength(const FrameData& f) {
    const uint32_t rate = tableSampleRate(f);
    // A zero rate marks an unusable header and must not reach the division; callers take length 0
    // as "no frame".
    if (rate == 0)
        return 0;
    // Multiplying before dividing keeps the precision, and the largest product, 144 * 384 * 1000,
    // fits in 32 bits. For 128 kbit/s at 44100 Hz in MPEG 1 Layer III: 144 * 128 * 1000 / 44100
    // gives 417, or 418 with padding.
    return coefficient(f) * tableBitRate(f) * 1000 / rate + paddingSize(f);
}

// Offset of a Xing header after the frame's start, by version and channel mode.
size_t xingOffset(const FrameData& f) {
    // The offset is the 4 header bytes plus the Layer III side information: 32 or 17 bytes in MPEG
    // 1, 17 or 9 in the lower versions, the smaller one for mono.
    const bool mono = f.ChannelModeCode == ModeMono;
    if (f.VersionCode == MPEG1)
        return mono ? 21 : 36;
    return mono ? 13 : 21;
}

VBRData readVBRHeader(std::string_view block, size_t frameStart, const FrameData& frame) {
    VBRData vbr;
    const size_t xing = frameStart + xingOffset(frame);
    // substr throws when its start lies beyond the end, hence the min; a header outside the block
    // then gives an empty marker.
    const std::string_view marker = block.substr(std::min(xing, block.size()), 4);
    // "Info" is the header encoders put in front of constant-bit-rate streams: the same layout.
    if (marker == "Xing" || marker == "Info") {
        // The flags say which of frames, bytes, table of contents and quality follow.
        const uint32_t flags = readBE32(block, xing + 4);
        // Absent fields take no room, so each position depends on the flags before it. With all
        // four set, counted from the marker, frames are at 8, bytes at 12, the table at 16,
        // quality at 116 and the vendor text at 120.
        size_t pos = xing + 8;
        vbr.Found = true;
        vbr.Marker = std::string(marker);
        if (flags & 1) {
            vbr.FrameCount = readBE32(block, pos);
            pos += 4;
        }
        if (flags & 2) {
            vbr.ByteCount = readBE32(block, pos);
            pos += 4;
        }
        if (flags & 4)
            pos += 100;
        if (flags & 8) {
            // Quality is a four-byte big-endian field, and only its lowest byte is kept.
            vbr.Quality = byteAt(block, pos + 3);
            pos += 4;
        }
        vbr.VendorText = std::string(block.substr(std::min(pos, block.size()), 8));
        return vbr;
    }
    // Reached only without a Xing or Info marker. The fields have fixed places here, and
    // VendorText stays empty.
    const size_t vbri = frameStart + VBRIOffset;
    if (block.substr(std::min(vbri, block.size()), 4) == "VBRI") {
        vbr.Found = true;
        vbr.Marker = "VBRI";
        vbr.Quality = byteAt(block, vbri + 9);
        vbr.ByteCount = readBE32(block, vbri + 10);
        vbr.FrameCount = readBE32(block, vbri + 14);
    }
    return vbr;
}

// First frame whose start lies at 0 to 1729 and that is followed by another
// frame header exactly one frame length later; only the bytes read count.
bool searchFrameInBlock(std::string_view block, FrameData& frame, VBRData& vbr) {
    const size_t last = std::min(LastCandidate, block.size());
    for (size_t p = 0; p <= last; ++p) {
        if (!isFrameHeader(block, p))
            continue;
        FrameData candidate = decodeHeader(block, p);
        const size_t length = frameLength(candidate);
        // The second header is the real test, since a sync pattern can occur by chance. With a
        // length of 417, a candidate at 10 needs a valid header at 427 in the same block. On
        // failure the outputs stay untouched.
        if (length == 0 || !isFrameHeader(block, p + length))
            continue;
        candidate.Found = true;
        // Still relative to the block; readStream adds the block's start later.
        candidate.Position = p;
        candidate.Size = static_cast<uint16_t>(length);
        const std::string_view side = block.substr(std::min(p + 4, block.size()), 6);
        // Fewer than six bytes do not count as zero side information, so the size is checked as
        // well.
        candidate.ZeroSideInfo = side.size() == 6 && side.find_first_not_of('\0') == std::string_view::npos;
        frame = candidate;
        vbr = readVBRHeader(block, p, frame);
        // The frame carrying an Info header may have a different bit rate from the audio, so the
        // rate comes from the next frame, whose header was checked above.
        if (vbr.Marker == "Info")
            vbr.AudioBitRate = tableBitRate(decodeHeader(block, p + length));
        return true;
    }
    return false;
}

// The last start of `marker` at first to last; npos when none. The candidates
// come from memrchr, a vector at a time: most blocks hold no marker, and a look
// at every position of every file's blocks showed in a scan's profile.
size_t lastMarkerAt(std::string_view block, size_t first, size_t last, std::string_view marker) {
    // `end` is exclusive and drops to each failed hit, so the search moves strictly backwards and
    // stops. In "LAMELAMP" with starts 0 to 4, the L at 4 fails, `end` becomes 4, and the L at 0
    // matches.
    for (size_t end = last + 1; end > first;) {
        const void* hit = ::memrchr(block.data() + first, marker[0], end - first);
        if (!hit)
            break;
        const size_t at = static_cast<size_t>(static_cast<const char*>(hit) - block.data());
        if (block.substr(at, marker.size()) == marker)
            return at;
        end = at;
    }
    return std::string_view::npos;
}

// "LAME" and its version, or "GOGO": the one nearest the block's end, starting
// at most `span` bytes before its last 8.
std::string searchEncoderSignature(std::string_view block, size_t span) {
    // Keeps the subtraction below from wrapping on a short block.
    if (block.size() < 8)
        return {};
    const size_t last = block.size() - 8;
    // Including `last` in the min keeps the start at or above 0. In a full block with 417-byte
    // frames the span is 2085, so starts 1365 to 3450 are searched; a span of 0 leaves only the
    // last one.
    const size_t first = last - std::min({span, SignatureSpanLimit, last});
    const size_t lame = lastMarkerAt(block, first, last, "LAME");
    const size_t gogo = lastMarkerAt(block, first, last, "GOGO");
    // npos is the largest size_t, so a missing GOGO has to be tested before the positions are
    // compared.
    if (lame != std::string_view::npos && (gogo == std::string_view::npos || lame > gogo))
        return std::string(block.substr(lame, 8));
    return gogo != std::string_view::npos ? "GOGO" : std::string();
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

void TMPEGaudio::FResetData() {
    FileLength = 0;
    AudioStart = 0;
    AudioEnd = 0;
    EncoderSignature.clear();
    VBRHeader = VBRData{};
    FirstFrame = FrameData{};
    // These codes make the getters answer "unknown": version 1 reads "MPEG ?", sample rate index 3
    // gives 0 Hz, and mode 4 and emphasis 2 both read "Unknown".
    FirstFrame.VersionCode = 1;
    FirstFrame.SampleRateIndex = 3;
    FirstFrame.ChannelModeCode = 4;
    FirstFrame.ModeExtension = 4;
    FirstFrame.EmphasisCode = 2;
    TagV1.ResetData();
    TagV2.ResetData();
    TagAPE.ResetData();
}

bool TMPEGaudio::ReadFromFile(const std::string& fileName) {
    // Reset before the file is opened, so a failed open leaves nothing from an earlier file.
    FResetData();
    return ReadRegularFile(*this, fileName);
}

bool TMPEGaudio::ReadStreamFromFile(const std::string& fileName) {
    FResetData();
    // Gives ReadRegularFile the ReadFromStream it calls while choosing the mode without tag texts.
    // As a local class of a member function it may call the private read.
    struct StreamOnly {
        TMPEGaudio& mpeg;
        bool ReadFromStream(const ByteSource& source) { return mpeg.read(source, false); }
    } reader{*this};
    return ReadRegularFile(reader, fileName);
}

bool TMPEGaudio::ReadFromStream(const ByteSource& source) {
    return read(source, true);
}

bool TMPEGaudio::read(const ByteSource& source, bool tagTexts) {
    // ReadFromStream can be called directly on a used object, so the reset is needed here too.
    FResetData();
    bool result = true;
    try {
        readStream(source, tagTexts);
    } catch (const platform::FileError&) {
        // Only file errors become a false result; other exceptions pass through. An error after
        // the frame was found keeps the values read so far.
        result = false;
    }
    // Without a frame the file length and the tags are dropped too, so no half-filled state
    // remains.
    if (!FirstFrame.Found)
        FResetData();
    return result;
}

void TMPEGaudio::readStream(const ByteSource& source, bool tagTexts) {
    // The ID3v2 tag comes first, and if its read returns false the ID3v1 tag is not read at all.
    const bool tagsRead = tagTexts ? TagV2.ReadFromStream(source) && TagV1.ReadFromStream(source)
                                   : TagV2.ReadHeader(source) && TagV1.ReadTag(source, false);
    if (!tagsRead)
        return;
    FileLength = source.size();
    uint64_t blockStart = TagV2.Size;
    std::string spare;  // for blocks the source does not hold in memory
    // The view may point into `spare`, so `spare` must outlive it, and `block` must not be used
    // after the next view call that reuses the buffer.
    std::string_view block = source.view(blockStart, BlockSize, spare);
    searchFrameInBlock(block, FirstFrame, VBRHeader);
    // Covers the last five frame lengths of this first block; the later blocks of the loop are not
    // searched for a signature.
    EncoderSignature = searchEncoderSignature(block, 5u * FirstFrame.Size);
    const uint64_t searchEnd = uint64_t{TagV2.Size} + FirstFrameSearchBytes;
    // A block shorter than BlockSize ends the search, as does reaching the limit counted from the
    // end of the ID3v2 tag.
    while (!FirstFrame.Found && block.size() == BlockSize && blockStart + BlockSize < searchEnd) {
        blockStart += BlockSize;
        block = source.view(blockStart, BlockSize, spare);
        searchFrameInBlock(block, FirstFrame, VBRHeader);
    }
    if (!FirstFrame.Found)
        return;
    // Turns the block-relative position into a file position; AudioStart relies on this having
    // been done.
    FirstFrame.Position += blockStart;
    AudioStart = FirstFrame.Position;
    AudioEnd = FileLength - std::min<uint64_t>(TagV1.TagSize(), FileLength);
    if (EncoderSignature.empty()) {
        // Looks at the block just before the ID3v1 tag. With a tag, a file of 5,000,000 bytes is
        // read from 5,000,000 - 3586 = 4,996,414.
        const uint64_t fromEnd = BlockSize + (TagV1.Exists ? ID3v1Length : 0);
        const uint64_t start = FileLength > fromEnd ? FileLength - fromEnd : 0;
        EncoderSignature = searchEncoderSignature(source.view(start, BlockSize, spare), 5u * FirstFrame.Size);
    }
}

// The bit rate of the audio frames: an "Info" header's frame may have another.
uint16_t TMPEGaudio::constantBitRate() const {
    return VBRHeader.Marker == "Info" && VBRHeader.AudioBitRate ? VBRHeader.AudioBitRate
                                                                : tableBitRate(FirstFrame);
}

uint16_t TMPEGaudio::FGetBitRate() const {
    // Info streams have a constant bit rate, and without a frame count there is no average to
    // compute; both use the table.
    if (VBRHeader.Marker == "Info" || !VBRHeader.Found || VBRHeader.FrameCount < 1)
        return constantBitRate();
    // A Xing header may leave the byte count out; the stream's own length stands in.
    const uint64_t bytes =
        VBRHeader.ByteCount ? VBRHeader.ByteCount : AudioEnd - std::min(AudioStart, AudioEnd);
    // Reverses the frameLength formula on the average frame. 4,180,000 bytes in 10,000 frames make
    // 418 bytes each; at 44100 Hz with coefficient 144 and no padding that is 128.01, so 128
    // kbit/s.
    const double bytesPerFrame = static_cast<double>(bytes) / VBRHeader.FrameCount;
    const double rate =
        (bytesPerFrame - paddingSize(FirstFrame)) * FGetSampleRate() / coefficient(FirstFrame) / 1000;
    // nearbyint rounds halves to even; an impossible byte count is kept in range.
    return static_cast<uint16_t>(std::clamp(std::nearbyint(rate), 0.0, 65535.0));
}

uint16_t TMPEGaudio::FGetSampleRate() const {
    // The highest table rate, 48000, fits in 16 bits.
    return static_cast<uint16_t>(tableSampleRate(FirstFrame));
}

double TMPEGaudio::FGetDuration() const {
    if (!FirstFrame.Found)
        return 0;
    const uint32_t sampleRate = FGetSampleRate();
    // Frames times samples per frame over the rate: 10,000 frames of 1152 samples at 44100 Hz last
    // 261.2 seconds.
    if (VBRHeader.Found && VBRHeader.FrameCount > 0)
        return sampleRate ? double(VBRHeader.FrameCount) * coefficient(FirstFrame) * 8 / sampleRate : 0;
    const uint16_t bitRate = constantBitRate();
    if (bitRate == 0 || AudioEnd <= AudioStart)
        return 0;
    // Bytes over kbit/s, scaled to seconds: 4,180,000 bytes at 128 kbit/s give 261.25.
    return double(AudioEnd - AudioStart) / bitRate / 1000 * 8;
}

uint32_t TMPEGaudio::FGetFrames() const {
    if (VBRHeader.Found)
        return VBRHeader.FrameCount;
    const uint32_t length = frameLength(FirstFrame);
    if (!FirstFrame.Found || length == 0 || AudioEnd <= AudioStart)
        return 0;
    // A partial frame at the end is not counted, and the count is capped to fit the return type.
    return static_cast<uint32_t>(std::min<uint64_t>((AudioEnd - AudioStart) / length, UINT32_MAX));
}

uint64_t TMPEGaudio::FGetSamples() const {
    if (!FirstFrame.Found)
        return 0;
    // Held in 64 bits so that the products with a 32-bit frame count cannot overflow.
    const uint64_t perFrame = coefficient(FirstFrame) * 8;
    if (VBRHeader.Found && VBRHeader.FrameCount > 0)
        return VBRHeader.FrameCount * perFrame;
    return FGetFrames() * perFrame;
}

bool TMPEGaudio::FGetValid() const {
    const uint16_t bitRate = FGetBitRate();
    // 8 and 448 are the lowest and highest nonzero rates in the tables; an averaged rate can fall
    // outside them.
    return FirstFrame.Found && bitRate >= 8 && bitRate <= 448 && FGetDuration() >= 0.1;
}

double TMPEGaudio::FGetRatio() const {
    if (!FGetValid())
        return 0;
    // Two bytes per sample and channel, with every mode but mono counted as two channels. The
    // result is the file size as a percentage of the uncompressed size.
    const double bytesPerSample = FirstFrame.ChannelModeCode == ModeMono ? 2 : 4;
    return double(FileLength) / (double(FGetSamples()) * bytesPerSample + 44) * 100;
}

std::string TMPEGaudio::FGetVersion() const {
    return std::string(VersionTexts[FirstFrame.VersionCode & 3]);
}

std::string TMPEGaudio::FGetLayer() const {
    return std::string(LayerTexts[FirstFrame.LayerCode & 3]);
}

std::string TMPEGaudio::FGetChannelMode() const {
    // The code is limited to 4 because the table has no entry beyond "Unknown".
    return std::string(ChannelModeTexts[std::min<uint8_t>(FirstFrame.ChannelModeCode, 4)]);
}

std::string TMPEGaudio::FGetEmphasis() const {
    return std::string(EmphasisTexts[FirstFrame.EmphasisCode & 3]);
}

MPEGEncoder TMPEGaudio::FGetEncoderID() const {
    if (!FirstFrame.Found)
        return meUnknown;
    MPEGEncoder id = meUnknown;
    const std::string_view vendor = std::string_view(VBRHeader.VendorText).substr(0, 4);
    // With a VBR header the vendor text decides first, then the marker; a LAME signature found in
    // the stream overrides both.
    if (VBRHeader.Found) {
        if (vendor == "LAME")
            id = meLAME;
        else if (vendor == "GOGO" || vendor == "MPGE")
            id = meGoGo;
        else if (VBRHeader.Marker == "Xing" || VBRHeader.Marker == "Info")
            id = meXing;
        if (VBRHeader.Marker == "VBRI")
            id = meFhG;
        if (startsWith(EncoderSignature, "LAME"))
            id = meLAME;
        return id;
    }
    const FrameData& f = FirstFrame;
    // The rules below are guesses from header flags, and each later match replaces an earlier one,
    // so their order is their priority. An original, CRC-protected stereo Layer III stream at 128
    // kbit/s goes from FhG to LAME to Blade.
    id = meFhG;
    if (f.OriginalFlag && f.HasCRC)
        id = meLAME;
    if (tableBitRate(f) <= 160 && f.ChannelModeCode == ModeStereo)
        id = meBlade;
    if (f.CopyrightFlag && f.OriginalFlag && !f.HasCRC)
        id = meXing;
    if (f.ZeroSideInfo && f.OriginalFlag)
        id = meXing;
    if (f.LayerCode == LayerII)
        id = meQDesign;
    if (f.ChannelModeCode == ModeDual && f.HasCRC)
        id = meShine;
    // Signatures are tested last because text found in the stream outweighs the guesses from
    // flags.
    if (startsWith(EncoderSignature, "LAME"))
        id = meLAME;
    if (startsWith(EncoderSignature, "GOGO"))
        id = meGoGo;
    return id;
}

std::string TMPEGaudio::FGetEncoder() const {
    const MPEGEncoder id = FGetEncoderID();
    std::string text(EncoderTexts[id]);
    if (id != meLAME)
        return text;
    // The signature from the stream is preferred; the vendor text serves when none was found.
    const std::string& signature = EncoderSignature.empty() ? VBRHeader.VendorText : EncoderSignature;
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // The version is added only in the form digit, dot, two digits: "LAME3.99" becomes "LAME
    // 3.99", while other forms leave plain "LAME". The size test must come first to protect the
    // indexing.
    if (signature.size() > 7 && digit(signature[4]) && signature[5] == '.' && digit(signature[6]) &&
        digit(signature[7]))
        text.append(1, ' ').append(signature, 4, 4);
    return text;
}

}  // namespace sv
