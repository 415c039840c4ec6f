/*
 * Feeds in-memory Monkey's Audio streams from the fixture builders to TMonkey and checks the
 * fields it fills in. Accepted headers are read in the newer and the older layout, once with tags
 * around the audio. Rejected ones differ from the builder's defaults in a single field or are cut
 * short. They must make the read return false and still leave figures that are finite numbers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "StreamHeaders.h"
#include "formats/monkeysaudio/Monkey.h"

using namespace sv;
using namespace sv::test;

namespace {

TEST(MonkeysAudio, SampleCountsOfBothLayouts) {
    TMonkey monkey;
    ASSERT_TRUE(monkey.ReadFromStream(MemoryByteSource(monkeyNewHeader({}) + std::string(5000, 'a'))));
    EXPECT_EQ(monkey.TotalSamples, 2655208u);
    EXPECT_EQ(monkey.VersionStr, "3.99");
    EXPECT_EQ(monkey.CompressionModeStr, "Normal");
    EXPECT_EQ(monkey.BitsPerSample, 16u);

    // Old layout: blocks per frame follow from the version and the level.
    const struct {
        uint16_t version, compression;
        // Nine full frames plus 1000 blocks in the last one. Version 3970 uses 294912 blocks per
        // frame, so 9 * 294912 + 1000 = 2655208. At version 3850 the level decides: 4000 gives
        // 73728 blocks, 2000 only 9216. Level 2500 has no name, so its number becomes the mode
        // text.
        uint64_t samples;
        const char* mode;
    } cases[] = {
        {3970, 2000, 9 * 294912 + 1000, "Normal"},    {3920, 1000, 9 * 73728 + 1000, "Fast"},
        {3850, 4000, 9 * 73728 + 1000, "Extra High"}, {3850, 2000, 9 * 9216 + 1000, "Normal"},
        {3850, 2500, 9 * 9216 + 1000, "2500"},
    };
    // One TMonkey serves all cases, so each read must replace the figures of the header before it.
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
    // With a single frame, the final frame's blocks are the whole stream.
    h.totalFrames = 1;
    h.finalFrameBlocks = 441000;  // 10 s
    // The 76 bytes taken off make room for the header, so header and filler together come to
    // 125000 bytes.
    const std::string audio = monkeyNewHeader(h) + std::string(125000 - 76, 'a');
    const std::string file = id3v2Tag(3, {}, 100) + audio + apeTag({{"Title", "x"}}) + id3v1Tag("t");
    TMonkey monkey;
    ASSERT_TRUE(monkey.ReadFromStream(MemoryByteSource(file)));
    EXPECT_DOUBLE_EQ(monkey.Duration, 10.0);
    // 125000 * 8 / 10 is 100000 bit/s, or 100 kbit/s. The factor shows that BitRate itself is held
    // near 100000000.
    EXPECT_NEAR(monkey.BitRate * 0.000001, 100.0, 0.2);  // 125000 bytes in 10 s, about what the header adds
}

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
             // The largest signed 32-bit value: an offset built on it must not wrap round to a
             // place inside the stream.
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
        // Floating-point division by a zero rate, length or channel count gives infinity or NaN,
        // so the getters must cope even after a failed read.
        EXPECT_TRUE(std::isfinite(monkey.BitRate) && std::isfinite(monkey.FGetRatio())) << c.what;
    }
    TMonkey monkey;
    EXPECT_FALSE(monkey.ReadFromStream(MemoryByteSource(monkeyOldHeader({}).substr(0, 20))));
    EXPECT_FALSE(monkey.ReadFromFile("/nonexistent/file.ape"));
}

}  // namespace
