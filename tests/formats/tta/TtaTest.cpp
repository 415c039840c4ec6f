/*
 * Reads True Audio headers from an encoder's file and from bytes built in memory, and checks the
 * values derived from them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "StreamHeaders.h"
#include "formats/tta/Tta.h"

using namespace sv;
using namespace sv::test;

namespace {

TEST(TrueAudio, EncoderFile) {
    TTTA tta;
    ASSERT_TRUE(tta.ReadFromFile(SV_TEST_FIXTURES "/ffmpeg-mpcenc/mono.tta"));
    EXPECT_TRUE(tta.Valid);
    EXPECT_EQ(tta.Channels, 1);
    EXPECT_EQ(tta.BitsPerSample, 16);
    EXPECT_EQ(tta.SampleRate, 8000u);
    EXPECT_EQ(tta.Samples, 16000u);
    EXPECT_DOUBLE_EQ(tta.Duration, 2.0);
    EXPECT_NEAR(tta.BitRate, 39.3, 0.1);  // the whole file over its duration
}

// One object takes all these reads, so each read must replace what the one before it left, Valid
// included.
TEST(TrueAudio, HeaderAfterID3v2AndUnusableHeaders) {
    const std::string header = ttaHeader(2, 16, 44100, 441000);
    // The length 5 is given because the text begins with a zero byte, which would end a plain
    // literal at once.
    const std::string tagged =
        id3v2Tag(3, {{"TIT2", std::string("\0Song", 5)}}, 256) + header + std::string(1000, 'x');
    TTTA tta;
    ASSERT_TRUE(tta.ReadFromStream(MemoryByteSource(tagged)));
    EXPECT_TRUE(tta.ID3v2.Exists);
    EXPECT_DOUBLE_EQ(tta.Duration, 10.0);
    // The tag's bytes count as well: the rate is the size of everything over 441000 / 44100 = 10
    // s.
    EXPECT_DOUBLE_EQ(tta.BitRate, tagged.size() * 8.0 / 10 / 1000);

    EXPECT_FALSE(tta.ReadFromStream(MemoryByteSource(ttaHeader(2, 16, 0, 441000))));
    EXPECT_FALSE(tta.Valid);
    EXPECT_FALSE(tta.ReadFromStream(MemoryByteSource(header.substr(0, 15))));
    EXPECT_FALSE(tta.ReadFromStream(MemoryByteSource("fLaC" + header.substr(4))));

    // Zero samples are accepted with a duration of 0, so the rate must be 0 and not the result of
    // dividing by it.
    ASSERT_TRUE(tta.ReadFromStream(MemoryByteSource(ttaHeader(2, 16, 44100, 0))));
    EXPECT_EQ(tta.BitRate, 0.0);
    EXPECT_TRUE(std::isfinite(tta.FGetRatio()));
}

}  // namespace
