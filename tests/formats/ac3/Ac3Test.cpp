#include <gtest/gtest.h>

#include "FormatFixtures.h"
#include "StreamHeaders.h"
#include "formats/ac3/Ac3.h"
#include "platform/SafeFile.h"

using namespace sv;
using namespace sv::test;

namespace {

TEST(AC3, EncoderFile) {
    TAC3 ac3;
    ASSERT_TRUE(ac3.ReadFromFile(SV_TEST_FIXTURES "/ffmpeg-mpcenc/stereo-64k.ac3"));
    EXPECT_EQ(ac3.SampleRate, 48000u);
    EXPECT_EQ(ac3.BitRate, 64);
    EXPECT_EQ(ac3.Channels, 2);
    EXPECT_NEAR(ac3.Duration, 2.016, 0.001);
}

// Tags appended by other programs (an APE tag with its header, an ID3v1 tag
// after it) lengthen the file but not the stream; a damaged tag counts as stream.
TEST(AC3, TagsAtTheEndAreNotPlayed) {
    const std::string stream = platform::readWholeFile(SV_TEST_FIXTURES "/ffmpeg-mpcenc/stereo-64k.ac3");
    const std::string cover(300000, 'c');
    const std::string damaged = apeTag({{"Title", "T"}}).substr(32);  // footer claims a header that is gone
    const struct {
        const char* name;
        std::string tail;
        bool counted;
    } cases[] = {
        {"APE tag", apeTag({{"Title", "T"}, {"Cover Art (Front)", cover}}), false},
        {"APE and ID3v1", apeTag({{"Title", "T"}}) + id3v1Tag("T"), false},
        {"ID3v1", id3v1Tag("T"), false},
        {"damaged APE tag", damaged, true},
    };
    for (const auto& c : cases) {
        TAC3 ac3;
        ASSERT_TRUE(ac3.ReadFromStream(MemoryByteSource(stream + c.tail))) << c.name;
        const double expected = (stream.size() + (c.counted ? c.tail.size() : 0)) * 8.0 / 1000 / 64;
        EXPECT_DOUBLE_EQ(ac3.Duration, expected) << c.name;
    }
}

TEST(AC3, RatesFromTheFirstHeader) {
    std::string bytes = std::string("\x0B\x77\x00\x00\x1E\x00\x40", 7);
    bytes.resize(2800000, '\0');
    TAC3 ac3;
    ASSERT_TRUE(ac3.ReadFromStream(MemoryByteSource(bytes)));
    EXPECT_EQ(ac3.SampleRate, 48000u);
    EXPECT_EQ(ac3.BitRate, 448);
    EXPECT_DOUBLE_EQ(ac3.Duration, 50.0);

    // Frame-size codes 38 to 63 are reserved: no rate, no duration.
    for (uint8_t code : {38, 50, 63}) {
        bytes[4] = static_cast<char>(code);
        EXPECT_FALSE(ac3.ReadFromStream(MemoryByteSource(bytes.substr(0, 100)))) << int(code);
        EXPECT_FALSE(ac3.Valid);
        EXPECT_EQ(ac3.Duration, 0.0);
    }
    EXPECT_FALSE(ac3.ReadFromStream(MemoryByteSource(std::string("\x0B\x77\x00", 3))));
    EXPECT_FALSE(ac3.ReadFromStream(MemoryByteSource(std::string("\x0B\x78\x00\x00\x1E\x00\x40", 7))));
}

}  // namespace
