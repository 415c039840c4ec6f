/*
 * Checks the True Audio, Monkey's Audio and WavPack readers on encoder files and on headers
 * assembled in memory. Each reader takes a stream or a path, returns whether the read succeeded
 * and leaves the results in its members. Several tests reuse one reader for many streams, so a
 * read must also clear what the previous one left. Durations follow from sample count and rate,
 * and many headers use 441000 samples at 44100 Hz to get an even ten seconds.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "StreamHeaders.h"
#include "formats/ape/Monkey.h"
#include "formats/lossless/Tta.h"
#include "formats/lossless/Wavpackfile.h"

using namespace sv;
using namespace sv::test;

namespace {

TEST(TrueAudio, EncoderFile) {
    TTTA tta;
    ASSERT_TRUE(tta.ReadFromFile(SV_TEST_FIXTURES "/formats2/mono.tta"));
    EXPECT_TRUE(tta.Valid);
    EXPECT_EQ(tta.Channels, 1);
    EXPECT_EQ(tta.BitsPerSample, 16);
    EXPECT_EQ(tta.SampleRate, 8000u);
    EXPECT_EQ(tta.Samples, 16000u);
    EXPECT_DOUBLE_EQ(tta.Duration, 2.0);
    EXPECT_NEAR(tta.BitRate, 39.3, 0.1);  // the whole file over its duration
}

TEST(TrueAudio, HeaderAfterID3v2AndUnusableHeaders) {
    const std::string header = ttaHeader(2, 16, 44100, 441000);
    // The NUL before "Song" is the text frame's encoding byte, hence the explicit length of 5.
    // With the padding, the audio header sits well behind the start of the stream.
    const std::string tagged =
        id3v2Tag(3, {{"TIT2", std::string("\0Song", 5)}}, 256) + header + std::string(1000, 'x');
    TTTA tta;
    ASSERT_TRUE(tta.ReadFromStream(MemoryByteSource(tagged)));
    EXPECT_TRUE(tta.ID3v2.Exists);
    EXPECT_DOUBLE_EQ(tta.Duration, 10.0);
    // The size is that of the whole stream, tag included, in kbit/s over the ten seconds.
    EXPECT_DOUBLE_EQ(tta.BitRate, tagged.size() * 8.0 / 10 / 1000);

    EXPECT_FALSE(tta.ReadFromStream(MemoryByteSource(ttaHeader(2, 16, 0, 441000))));
    // The reader was valid after the tagged stream, so a failed read has to reset the flag.
    EXPECT_FALSE(tta.Valid);
    EXPECT_FALSE(tta.ReadFromStream(MemoryByteSource(header.substr(0, 15))));
    EXPECT_FALSE(tta.ReadFromStream(MemoryByteSource("fLaC" + header.substr(4))));

    // No samples is a readable header, unlike no sample rate. The duration is then 0, and neither
    // the bit rate nor the ratio may divide by it.
    ASSERT_TRUE(tta.ReadFromStream(MemoryByteSource(ttaHeader(2, 16, 44100, 0))));
    EXPECT_EQ(tta.BitRate, 0.0);
    EXPECT_TRUE(std::isfinite(tta.FGetRatio()));
}

TEST(MonkeysAudio, SampleCountsOfBothLayouts) {
    TMonkey monkey;
    ASSERT_TRUE(monkey.ReadFromStream(MemoryByteSource(monkeyNewHeader({}) + std::string(5000, 'a'))));
    // Nine full frames of 294912 blocks and a last one of 1000 make 2655208.
    EXPECT_EQ(monkey.TotalSamples, 2655208u);
    EXPECT_EQ(monkey.VersionStr, "3.99");
    EXPECT_EQ(monkey.CompressionModeStr, "Normal");
    EXPECT_EQ(monkey.BitsPerSample, 16u);

    // Old layout: blocks per frame follow from the version and the level.
    const struct {
        uint16_t version, compression;
        uint64_t samples;
        const char* mode;
    } cases[] = {
        {3970, 2000, 9 * 294912 + 1000, "Normal"},    {3920, 1000, 9 * 73728 + 1000, "Fast"},
        {3850, 4000, 9 * 73728 + 1000, "Extra High"}, {3850, 2000, 9 * 9216 + 1000, "Normal"},
        {3850, 2500, 9 * 9216 + 1000, "2500"},
    };
    // Each expected count is nine full frames plus a last one of 1000 blocks. At version 3850 the
    // level decides the frame size: 4000 gives 73728 blocks, while 2000 and 2500 give 9216.
    // Version 3920 has 73728 even at level 1000. A level without a name is shown as its number.
    for (const auto& c : cases) {
        MonkeyOld old;
        old.version = c.version;
        old.compression = c.compression;
        ASSERT_TRUE(monkey.ReadFromStream(MemoryByteSource(monkeyOldHeader(old)))) << c.version;
        EXPECT_EQ(monkey.TotalSamples, c.samples) << c.version << " " << c.compression;
        EXPECT_EQ(monkey.CompressionModeStr, c.mode);
    }
}

TEST(MonkeysAudio, BitRateLeavesTagsOutAndHeaderFollowsID3v2) {
    MonkeyNew h;
    // With a single frame the total is the final frame's blocks alone.
    h.totalFrames = 1;
    h.finalFrameBlocks = 441000;  // 10 s
    // The header takes 76 bytes, so header and filler together are exactly 125000 bytes, which is
    // 100 kbit/s over ten seconds.
    const std::string audio = monkeyNewHeader(h) + std::string(125000 - 76, 'a');
    const std::string file = id3v2Tag(3, {}, 100) + audio + apeTag({{"Title", "x"}}) + id3v1Tag("t");
    TMonkey monkey;
    ASSERT_TRUE(monkey.ReadFromStream(MemoryByteSource(file)));
    EXPECT_DOUBLE_EQ(monkey.Duration, 10.0);
    // The factor brings BitRate to kbit/s. The tolerance of 0.2 kbit/s equals 250 bytes over ten
    // seconds.
    EXPECT_NEAR(monkey.BitRate * 0.000001, 100.0, 0.2);  // 125000 bytes in 10 s, about what the header adds
}

// Each case changes one field of a header that otherwise reads well, so the failure can be put
// down to that field. The sizes decide where the next part is looked for, and the zero rate, frame
// and channel counts would end up in products and divisions.
TEST(MonkeysAudio, ImpossibleHeadersEndTheRead) {
    const struct {
        const char* what;
        MonkeyNew header;
    } cases[] = {
        {"descriptor below 52 bytes",
         [] {
             MonkeyNew h;
             h.descriptorBytes = 20;
             return h;
         }()},
        {"descriptor of 0 bytes",
         [] {
             MonkeyNew h;
             h.descriptorBytes = 0;
             return h;
         }()},
        {"header below 24 bytes",
         [] {
             MonkeyNew h;
             h.headerBytes = 8;
             return h;
         }()},
        {"descriptor past the end",
         [] {
             MonkeyNew h;
             h.descriptorBytes = 0x7FFFFFFF;
             return h;
         }()},
        {"no sample rate",
         [] {
             MonkeyNew h;
             h.sampleRate = 0;
             return h;
         }()},
        {"no frames",
         [] {
             MonkeyNew h;
             h.totalFrames = 0;
             return h;
         }()},
        {"no channels",
         [] {
             MonkeyNew h;
             h.channels = 0;
             return h;
         }()},
    };
    for (const auto& c : cases) {
        TMonkey monkey;
        EXPECT_FALSE(monkey.ReadFromStream(MemoryByteSource(monkeyNewHeader(c.header)))) << c.what;
        EXPECT_FALSE(monkey.Valid) << c.what;
        // The derived values are asked for after the failed read too, since a caller may show them
        // without looking at Valid.
        EXPECT_TRUE(std::isfinite(monkey.BitRate) && std::isfinite(monkey.FGetRatio())) << c.what;
    }
    TMonkey monkey;
    EXPECT_FALSE(monkey.ReadFromStream(MemoryByteSource(monkeyOldHeader({}).substr(0, 20))));
    EXPECT_FALSE(monkey.ReadFromFile("/nonexistent/file.ape"));
}

TEST(WavPack, EncoderFile) {
    TWAVPackfile wv;
    ASSERT_TRUE(wv.ReadFromFile(SV_TEST_FIXTURES "/formats2/mono.wv"));
    EXPECT_TRUE(wv.Valid);
    EXPECT_EQ(wv.Version, 4u);
    EXPECT_EQ(wv.Channels, 1u);
    EXPECT_EQ(wv.FGetChannelMode(), "Mono");
    EXPECT_EQ(wv.SampleRate, 8000u);
    EXPECT_EQ(wv.Samples, 16000u);
    EXPECT_DOUBLE_EQ(wv.Duration, 2.0);
    EXPECT_NEAR(wv.BitRate, 49.6, 0.1);
    // rfind with position 0 tests the beginning only, so a mode may follow the word.
    EXPECT_EQ(wv.Encoder.rfind("lossless", 0), 0u);
}

TEST(WavPack, BlockHeaderFlags) {
    // The rate is an index from bit 23 up: 9 is 44100 and 13 is 96000, while 15 has no entry and
    // falls back to 44100. The two lowest bits are the bytes per sample less one, so 1 means 16
    // bits and 3 means 32. Bit 4 marks mono and bit 8 hybrid.
    const uint32_t rate44100 = 9u << 23;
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
    // All bits set marks an unknown total, but no block here gives a better one, so the number
    // itself is kept: 4294967295 / 44100 is about 97391.5 seconds. The few bytes after the header
    // are what adds "(high)" to the encoder text.
    ASSERT_TRUE(
        wv.ReadFromStream(MemoryByteSource(wavPackV4Header(rate44100, 0xFFFFFFFF) + "..\x65\x02\x08")));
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
    // After the flags and the stated total come the block's first sample and its sample count, so
    // this block covers 0 to 8000.
    const std::string first = wavPackV4Block(rate8000, 0xFFFFFFFF, 0, 8000);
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
    // In the first case the last block starts at 8000 and holds 4000, which gives 12000. In the
    // second, 8000 + 8000 gives 16000 although a tag follows the blocks. The stated 16000 of the
    // third case stands although its only block ends at 8000: a mere mismatch does not overrule
    // the header.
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
    // The fact chunk claims a single sample, so the 441000 expected below can only come from the
    // WavPack header inside the data chunk.
    const std::string withFact = riffWave(waveFormatChunk(format) + riffChunk("fact", le32(1)) +
                                          riffChunk("data", v3 + std::string(1000, 'a')));
    ASSERT_TRUE(wv.ReadFromStream(MemoryByteSource(withFact)));
    EXPECT_EQ(wv.Version, 3u);
    EXPECT_EQ(wv.Samples, 441000u);
    EXPECT_EQ(wv.Encoder, "lossless (high mode)");
    EXPECT_DOUBLE_EQ(wv.Duration, 10.0);
    EXPECT_DOUBLE_EQ(wv.BitRate, withFact.size() * 8.0 / 10000);

    // The format chunk alone still gives its values.
    ASSERT_TRUE(wv.ReadFromStream(MemoryByteSource(riffWave(waveFormatChunk(format)))));
    EXPECT_EQ(wv.SampleRate, 44100u);
    // 176400 bytes per second times 8 / 1000, taken from the format chunk as there is no WavPack
    // header to measure by.
    EXPECT_DOUBLE_EQ(wv.BitRate, 1411.2);
    // The WavPack header is the same as before, but without a format chunk the read fails.
    EXPECT_FALSE(wv.ReadFromStream(MemoryByteSource(riffWave(riffChunk("data", v3)))));
}

}  // namespace
