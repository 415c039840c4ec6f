// The MPEG information the controller reads after the tag.
#include <gtest/gtest.h>

#include "formats/id3v2/Id3FileInfo.h"

namespace sv::test {
namespace {

// Each cast keeps only the low eight bits of its shifted value, so 1000 (0x3E8) becomes 00 00 03
// E8.
std::string bigEndian(uint32_t n) {
    return {char(n >> 24), char(n >> 16), char(n >> 8), char(n)};
}

TJvID3FileInfo infoOf(const std::string& bytes, uint64_t start = 0) {
    TJvID3FileInfo info;
    info.Read(MemoryByteSource(bytes), start);
    return info;
}

TEST(FileInfo, ConstantBitRateStreamBeforeAnID3v1Tag) {
    std::string file = std::string("\xFF\xFB\x90\x64", 4) + std::string(1000000 - 4, '\0');
    file += "TAG" + std::string(125, '\0');
    const TJvID3FileInfo info = infoOf(file);
    EXPECT_TRUE(info.IsValid());
    EXPECT_EQ(info.Bitrate, 128);
    EXPECT_EQ(info.SamplingRate, 44100);
    EXPECT_EQ(info.ChannelMode, 1);
    EXPECT_EQ(info.HeaderFlags, 1u << mhfOriginal);  // FB: no CRC follows
    EXPECT_TRUE(info.HasID3v1);
    EXPECT_EQ(info.ByteCount, 1000000);
    // 1000000 * 8 / 128000 is 62.5 seconds, reported as 62.
    EXPECT_EQ(info.LengthInSec, 62);
    // 144 * 128000 / 44100 is 417.96 bytes.
    EXPECT_EQ(info.FrameLength, 418);
    // 1000000 / 417.96 is 2392.6 frames, so the count rests on the length before it was rounded to
    // 418.
    EXPECT_EQ(info.FrameCount, 2393);
    EXPECT_FALSE(info.IsVBR);
}

TEST(FileInfo, XingHeaderGivesFramesAndBytes) {
    // In an MPEG 1 stereo frame the Xing header follows the 4 header bytes and 32 bytes of side
    // information, at offset 36.
    std::string frame = std::string("\xFF\xFB\x90\x64", 4) + std::string(32, '\0');
    // Flags 3 announce two fields, the frame count and then the byte count.
    frame += "Xing" + bigEndian(3) + bigEndian(1000) + bigEndian(400000);
    const TJvID3FileInfo info = infoOf(frame + std::string(2000, '\0'));
    EXPECT_TRUE(info.IsVBR);
    EXPECT_EQ(info.FrameCount, 1000);
    EXPECT_EQ(info.ByteCount, 400000);
    EXPECT_EQ(info.FrameLength, 400);
    // 400 * 44100 / 144000 gives 122.5.
    EXPECT_EQ(info.Bitrate, 122);  // 122.5 rounds to the even neighbour
    // 1000 frames of 1152 samples at 44100 Hz last 26.1 seconds.
    EXPECT_EQ(info.LengthInSec, 26);
}

TEST(FileInfo, SearchStartsAfterTheTagAndCrossesBlockBorders) {
    std::string file(3839, '\0');
    file += std::string("\xFF\xFB\x90\x00", 4) + std::string(100, '\0');
    EXPECT_EQ(infoOf(file).HeaderPosition, 3839);
    // Starting at 3840 skips the FF at 3839, and the rest holds no sync.
    EXPECT_EQ(infoOf(file, 3840).HeaderPosition, -1);
}

TEST(FileInfo, NoFrameHeaderLeavesTheResetValues) {
    for (const std::string& file : {std::string(), std::string(500, '\0'), std::string("\xFF\xFB\x90", 3),
                                    std::string("\xFF\xFB", 2) + std::string(40, '\0')}) {
        const TJvID3FileInfo info = infoOf(file);
        EXPECT_FALSE(info.IsValid());
        EXPECT_EQ(info.HeaderPosition, -1);
        EXPECT_EQ(info.Bitrate, 0);
    }
}

}  // namespace
}  // namespace sv::test
