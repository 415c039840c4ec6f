/*
 * Checks the WavPack reader on an encoder's file, on version 4 blocks built in memory and on
 * version 3 data inside a RIFF file. Version 4 takes its format from the flags of the block header
 * and its length from the stated total or, failing that, from the last block. Version 3 takes the
 * format from the RIFF format chunk and the length from its own header.
 */
#include <gtest/gtest.h>

#include "StreamHeaders.h"
#include "formats/wavpack/WavPackFile.h"

using namespace sv;
using namespace sv::test;

namespace {

TEST(WavPack, EncoderFile) {
    TWAVPackfile wv;
    ASSERT_TRUE(wv.ReadFromFile(SV_TEST_FIXTURES "/ffmpeg-mpcenc/mono.wv"));
    EXPECT_TRUE(wv.Valid);
    EXPECT_EQ(wv.Version, 4u);
    EXPECT_EQ(wv.Channels, 1u);
    EXPECT_EQ(wv.FGetChannelMode(), "Mono");
    EXPECT_EQ(wv.SampleRate, 8000u);
    EXPECT_EQ(wv.Samples, 16000u);
    EXPECT_DOUBLE_EQ(wv.Duration, 2.0);
    EXPECT_NEAR(wv.BitRate, 49.6, 0.1);
    // Compares just the start, since a mode such as "(high)" may follow the word.
    EXPECT_EQ(wv.Encoder.rfind("lossless", 0), 0u);
}

TEST(WavPack, BlockHeaderFlags) {
    // The sample rate is an index kept from bit 23 up: 9 means 44100 Hz and 13 means 96000 Hz.
    // Index 15 has no rate of its own and falls back to 44100.
    const uint32_t rate44100 = 9u << 23;
    // The two lowest bits hold the bytes per sample less one, so 1 is 16 bits and 3 is 32. Bit 4
    // marks mono and bit 8 hybrid.
    const struct {
        uint32_t flags;
        uint32_t channels, bits, rate;
        const char* encoder;
    } cases[] = {
        {rate44100 | 4 | 1, 1, 16, 44100, "lossless"},
        {rate44100 | 2, 2, 24, 44100, "lossless"},
        {(13u << 23) | 8 | 3, 2, 32, 96000, "hybrid lossy"},
        {15u << 23, 2, 8, 44100, "lossless"},  // no table entry
    };
    for (const auto& c : cases) {
        TWAVPackfile wv;
        ASSERT_TRUE(wv.ReadFromStream(MemoryByteSource(wavPackV4Header(c.flags, 441000))));
        EXPECT_EQ(wv.Channels, c.channels);
        EXPECT_EQ(wv.BitsPerSample, c.bits);
        EXPECT_EQ(wv.SampleRate, c.rate);
        EXPECT_EQ(wv.Encoder, c.encoder);
    }
    TWAVPackfile wv;
    ASSERT_TRUE(
        wv.ReadFromStream(MemoryByteSource(wavPackV4Header(rate44100, 0xFFFFFFFF) + "..\x65\x02\x08")));
    // With no later block to count from, the total stays as written, and 4294967295 / 44100 is
    // about 97391.5 s. The count must not be taken as signed, where it would be -1.
    EXPECT_EQ(wv.Samples, 4294967295u);
    EXPECT_NEAR(wv.Duration, 97391.5, 0.1);
    EXPECT_EQ(wv.Encoder, "lossless (high)");

    EXPECT_FALSE(wv.ReadFromStream(MemoryByteSource(wavPackV4Header(0, 1).substr(0, 20))));
    EXPECT_FALSE(wv.ReadFromStream(MemoryByteSource("OggS" + std::string(40, '\0'))));
}

// A total the writer did not know (all bits set), or one more than the blocks
// can hold, gives way to the end of the last block; a stream whose blocks tell
// nothing either keeps its length unknown.
TEST(WavPack, LengthFromTheLastBlock) {
    const uint32_t rate8000 = 1u << 23;
    // Starts at sample 0 and holds 8000 samples, with the total left unknown.
    const std::string first = wavPackV4Block(rate8000, 0xFFFFFFFF, 0, 8000);
    // The length is the last block's start plus its own count: 8000 + 4000 = 12000 in the first
    // row. The APE tag in the second row must not keep the last block from being found behind it.
    const struct {
        const char* what;
        std::string bytes;
        uint64_t samples;
        bool known;
    } cases[] = {
        {"unknown total", first + wavPackV4Block(rate8000, 0xFFFFFFFF, 8000, 4000), 12000, true},
        {"more than the blocks hold",
         wavPackV4Block(rate8000, 0x7FFFFFFF, 0, 8000) + wavPackV4Block(rate8000, 0x7FFFFFFF, 8000, 8000) +
             apeTag({{"Title", "after the blocks"}}),
         16000, true},
        {"a count the blocks can hold", wavPackV4Block(rate8000, 16000, 0, 8000), 16000, true},
        {"no block to count", wavPackV4Header(rate8000, 0xFFFFFFFF), 0xFFFFFFFF, false},
    };
    for (const auto& c : cases) {
        TWAVPackfile wv;
        ASSERT_TRUE(wv.ReadFromStream(MemoryByteSource(c.bytes))) << c.what;
        EXPECT_EQ(wv.Samples, c.samples) << c.what;
        EXPECT_EQ(wv.SamplesKnown, c.known) << c.what;
        EXPECT_EQ(wv.SampleRate, 8000u) << c.what;
    }
}

TEST(WavPack, Version3InsideRiff) {
    WaveFormat format;
    format.bytesPerSecond = 176400;
    // bits 0 with the high flag: lossless, high mode; 441000 samples at 44100 Hz.
    const std::string v3 = "wvpk" + le32(0) + le16(3) + le16(0) + le16(0x8010) + le16(0) + le32(441000) +
                           std::string(13, '\0') + "\0\0\0";
    TWAVPackfile wv;
    // The fact chunk claims a single sample, so the 441000 expected below can come only from the
    // WavPack header.
    const std::string withFact = riffWave(waveFormatChunk(format) + riffChunk("fact", le32(1)) +
                                          riffChunk("data", v3 + std::string(1000, 'a')));
    ASSERT_TRUE(wv.ReadFromStream(MemoryByteSource(withFact)));
    EXPECT_EQ(wv.Version, 3u);
    EXPECT_EQ(wv.Samples, 441000u);
    EXPECT_EQ(wv.Encoder, "lossless (high mode)");
    EXPECT_DOUBLE_EQ(wv.Duration, 10.0);
    // The whole file counts, RIFF headers included: its bits over 10 s, divided by 1000 for
    // kbit/s.
    EXPECT_DOUBLE_EQ(wv.BitRate, withFact.size() * 8.0 / 10000);

    // The format chunk alone still gives its values.
    ASSERT_TRUE(wv.ReadFromStream(MemoryByteSource(riffWave(waveFormatChunk(format)))));
    EXPECT_EQ(wv.SampleRate, 44100u);
    EXPECT_DOUBLE_EQ(wv.BitRate, 1411.2);
    // Without a format chunk there is no sample rate to time the data by, so the read fails.
    EXPECT_FALSE(wv.ReadFromStream(MemoryByteSource(riffWave(riffChunk("data", v3)))));
}

}  // namespace
