/*
 * Reads TwinVQ files built in memory and checks the header values, the text chunks and the limits
 * of the chunk walk. The return value and Valid answer different questions: a foreign file that is
 * long enough reads as true and leaves Valid false.
 */
#include <gtest/gtest.h>

#include "FormatFixtures.h"
#include "StreamHeaders.h"
#include "formats/twinvq/TwinVq.h"

using namespace sv;
using namespace sv::test;

namespace {

TEST(TwinVQ, PropertiesAndTextChunks) {
    const std::string longComment(300, 'c');
    // At 20 kbit/s the 25000 bytes of audio last 25000 / 125 / 20 = 10 s; the four bytes of the
    // "DATA" id add less than 0.002 s, well within the tolerance below.
    const std::string file =
        twinVQFile(20, 22,
                   twinChunk("COMT", longComment) + twinChunk("NAME", std::string("  Title\0", 8)) +
                       twinChunk("AUTH", "Author"),
                   25000);
    TTwinVQ vqf;
    ASSERT_TRUE(vqf.ReadFromStream(MemoryByteSource(file)));
    EXPECT_TRUE(vqf.Valid);
    EXPECT_EQ(vqf.FGetChannelMode(), "Stereo");
    EXPECT_EQ(vqf.SampleRate, 22050);
    EXPECT_EQ(vqf.BitRate, 20);
    // A text is cut at 250 characters, so 50 of the 300 are dropped.
    EXPECT_EQ(vqf.Comment, longComment.substr(0, 250));
    // The leading spaces and the closing zero byte are both trimmed.
    EXPECT_EQ(vqf.Title, "Title");
    EXPECT_EQ(vqf.Author, "Author");
    // (size - header size - 20) / 125 / kbit/s: the audio and the "DATA" id, about 10 s.
    EXPECT_NEAR(vqf.Duration, 10.0, 0.01);
    EXPECT_FALSE(vqf.FIsCorrupted());

    // Codes 11, 22 and 44 stand for 11025, 22050 and 44100 Hz; 8 and 16 are plain thousands.
    const struct { uint32_t code, rate; } rates[] = {{11, 11025}, {16, 16000}, {44, 44100}, {8, 8000}};
    for (const auto& r : rates) {
        ASSERT_TRUE(vqf.ReadFromStream(MemoryByteSource(twinVQFile(20, r.code, "", 100))));
        EXPECT_EQ(vqf.SampleRate, r.rate);
    }
}

TEST(TwinVQ, UnusableAndHostileFiles) {
    TTwinVQ vqf;
    // A bit rate of 0 would be a divisor in the duration, so the read fails.
    EXPECT_FALSE(vqf.ReadFromStream(MemoryByteSource(twinVQFile(0, 44, "", 100))));
    EXPECT_FALSE(vqf.Valid);
    EXPECT_FALSE(vqf.ReadFromStream(MemoryByteSource(twinVQFile(20, 44, "", 0).substr(0, 39))));
    ASSERT_TRUE(vqf.ReadFromStream(MemoryByteSource("RIFF" + std::string(60, '\0'))));
    EXPECT_FALSE(vqf.Valid);

    // A chunk claiming 4 GB ends the walk at the file's end; empty chunks stop at a bound.
    std::string endless;
    for (int i = 0; i < 5000; ++i) endless += twinChunk("NAME", "");
    ASSERT_TRUE(
        vqf.ReadFromStream(MemoryByteSource(twinVQFile(20, 44, twinChunk("COMT", "x") + endless, 0))));
    EXPECT_EQ(vqf.Comment, "x");
    std::string huge = twinVQFile(20, 44, "NAME" + be32(0xFFFFFFFF) + "Title", 0);
    ASSERT_TRUE(vqf.ReadFromStream(MemoryByteSource(huge)));
    // Just the start is compared, because the chunk's claimed size also takes in the bytes that
    // follow the title.
    EXPECT_EQ(vqf.Title.rfind("Title", 0), 0u);
}

}  // namespace
