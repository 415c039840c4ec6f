#include <gtest/gtest.h>

#include <cmath>

#include "FormatFixtures.h"
#include "StreamHeaders.h"
#include "formats/aac/AacFile.h"

using namespace sv;
using namespace sv::test;

namespace {

// Bit fields, high bit first, packed into bytes.
class BitPacker {
  public:
    BitPacker& put(uint32_t value, int count) {
        for (int i = count - 1; i >= 0; --i) bits_ += ((value >> i) & 1) ? '1' : '0';
        return *this;
    }
    std::string bytes() const {
        std::string out((bits_.size() + 7) / 8, '\0');
        for (size_t i = 0; i < bits_.size(); ++i)
            if (bits_[i] == '1')
                out[i / 8] = static_cast<char>(out[i / 8] | (0x80 >> (i % 8)));
        return out;
    }

  private:
    std::string bits_;
};

// One ADTS frame of `length` bytes: LC, 44.1 kHz, stereo; MPEG-4 unless `mpeg2`.
// `emphasis` writes the two bits that early MPEG-4 headers had before the length.
std::string adtsFrame(uint32_t length, bool vbr, bool mpeg2 = false, bool emphasis = false) {
    BitPacker header;
    header.put(0xFFF, 12).put(mpeg2, 1).put(0, 2).put(1, 1).put(1, 2).put(4, 4).put(0, 1).put(2, 3);
    header.put(0, 2);
    if (emphasis)
        header.put(0, 2);
    header.put(0, 2).put(length, 13).put(vbr ? 0x7FF : 0x100, 11).put(0, 2);
    const std::string bytes = header.bytes();
    return bytes + std::string(length > bytes.size() ? length - bytes.size() : 0, '\0');
}

TEST(AACFile, EncoderFile) {
    TAACfile aac;
    ASSERT_TRUE(aac.ReadFromFile(SV_TEST_FIXTURES "/ffmpeg-mpcenc/adts-lc.aac"));
    EXPECT_TRUE(aac.FIsValid());
    EXPECT_EQ(aac.FGetHeaderType(), "ADTS");
    EXPECT_EQ(aac.FGetMPEGVersion(), "MPEG-4");
    EXPECT_EQ(aac.FGetProfile(), "AAC LC");
    EXPECT_EQ(aac.FGetBitRateType(), "VBR");
    EXPECT_EQ(aac.SampleRate, 22050u);
    EXPECT_EQ(aac.Channels, 1);
    EXPECT_NEAR(aac.BitRate / 1000.0, 33.4, 1.0);
    EXPECT_NEAR(aac.FGetDuration(), 2.09, 0.1);
}

TEST(AACFile, FrameWalk) {
    TAACfile aac;
    // CBR: the first frame decides.
    std::string cbr;
    for (int i = 0; i < 10; ++i) cbr += adtsFrame(400, false);
    ASSERT_TRUE(aac.ReadFromStream(MemoryByteSource(cbr)));
    EXPECT_EQ(aac.TotalFrames, 1u);
    EXPECT_EQ(aac.BitRate, static_cast<uint32_t>(std::lround(44100 * (400 * 8.0 / 1024))));

    // VBR with a trailing ID3v1 tag: the tag's place counts as one more frame.
    std::string vbr;
    for (int i = 0; i < 10; ++i) vbr += adtsFrame(300 + i, true);
    ASSERT_TRUE(aac.ReadFromStream(MemoryByteSource(vbr + id3v1Tag("t"))));
    EXPECT_EQ(aac.TotalFrames, 11u);
    EXPECT_EQ(aac.FGetBitRateType(), "VBR");

    // MPEG-2 frames, and early MPEG-4 frames with two emphasis bits before the length.
    ASSERT_TRUE(
        aac.ReadFromStream(MemoryByteSource(adtsFrame(400, false, true) + adtsFrame(400, false, true))));
    EXPECT_EQ(aac.FGetMPEGVersion(), "MPEG-2");
    EXPECT_EQ(aac.TotalFrames, 1u);
    const std::string early = adtsFrame(400, true, false, true);
    ASSERT_TRUE(aac.ReadFromStream(MemoryByteSource(early + adtsFrame(400, false, false, true))));
    EXPECT_EQ(aac.TotalFrames, 2u);
    EXPECT_EQ(aac.BitRate, static_cast<uint32_t>(std::lround(44100 * (800 * 8.0 / 1024 / 2))));
}

TEST(AACFile, ZeroLengthFramesAndUnknownStarts) {
    TAACfile aac;
    ASSERT_TRUE(aac.ReadFromStream(MemoryByteSource(adtsFrame(0, true) + std::string(5000, '\0'))));
    EXPECT_EQ(aac.BitRate, 0u);
    EXPECT_FALSE(aac.FIsValid());
    EXPECT_EQ(aac.FGetDuration(), 0.0);

    ASSERT_TRUE(aac.ReadFromStream(MemoryByteSource(std::string("\xFF\x00", 2) + std::string(100, '\0'))));
    EXPECT_EQ(aac.FGetHeaderType(), "Unknown");
    EXPECT_FALSE(aac.ReadFromStream(MemoryByteSource("ADIF")));  // too short for its tags
}

TEST(AACFile, AdifHeader) {
    // No copyright id, CBR 128000 bit/s, one program config element: LC, 48 kHz
    // (index 3), two front elements.
    BitPacker adif;
    adif.put(0, 3);                            // copyright id present, original, home
    adif.put(0, 1).put(128000, 23).put(0, 4);  // CBR, bit rate, one program config element
    adif.put(0, 20);                           // buffer fullness
    adif.put(0, 4).put(1, 2).put(3, 4).put(2, 4).put(0, 4).put(0, 4).put(0, 2);
    const std::string bytes = "ADIF" + adif.bytes() + std::string(200, '\0');
    TAACfile aac;
    ASSERT_TRUE(aac.ReadFromStream(MemoryByteSource(bytes)));
    EXPECT_EQ(aac.FGetHeaderType(), "ADIF");
    EXPECT_EQ(aac.BitRate, 128000u);
    EXPECT_EQ(aac.SampleRate, 48000u);
    EXPECT_EQ(aac.FGetProfile(), "AAC LC");
    EXPECT_EQ(aac.Channels, 2);
}

}  // namespace
