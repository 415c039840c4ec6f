#include "formats/dispatch/FileDispatch.h"
#include "formats/mpeg/MpegAudio.h"
#include "formats/mpeg/MpegRoutines.h"

#include <gtest/gtest.h>

#include <cmath>

#include "FormatFixtures.h"

using namespace sv;
using namespace sv::test;
using namespace std::string_literals;

namespace {

// MPEG 1 Layer III, 128 kbit/s, 44100 Hz, stereo, no CRC: 417-byte frames.
const std::string Header128 = "\xFF\xFB\x90\x00"s;
// MPEG 2 Layer III, 64 kbit/s, 22050 Hz, mono: 208-byte frames.
const std::string HeaderLSF = "\xFF\xF3\x80\xC0";

// A first frame carrying a Xing header with every field, and a LAME signature.
std::string xingFrame(uint32_t frames, uint32_t bytes) {
    std::string frame = mpegFrames(1);
    const std::string xing =
        "Xing" + be32(0xF) + be32(frames) + be32(bytes) + std::string(100, '\0') + be32(57) + "LAME3.98r";
    frame.replace(36, xing.size(), xing);
    return frame;
}

TEST(MPEGAudio, ConstantBitRateAfterID3v2AndBeforeID3v1) {
    std::string audio = mpegFrames(9600);
    audio.resize(4000000);
    const std::string file = id3v2Tag(3, {}, 4096) + audio + id3v1Tag("t");
    TMPEGaudio mpeg;
    ASSERT_TRUE(mpeg.ReadFromStream(MemoryByteSource(file)));
    EXPECT_EQ(mpeg.FirstFrame.Position, 4096u);
    EXPECT_EQ(mpeg.FirstFrame.Size, 417u);
    EXPECT_EQ(mpeg.FGetBitRate(), 128);
    EXPECT_EQ(mpeg.FGetSampleRate(), 44100);
    EXPECT_DOUBLE_EQ(mpeg.FGetDuration(), 250.0);
    EXPECT_EQ(mpeg.FileLength, file.size());
    EXPECT_EQ(mpeg.FGetVersion(), "MPEG 1");
    EXPECT_EQ(mpeg.FGetLayer(), "Layer III");
    EXPECT_EQ(mpeg.FGetChannelMode(), "Stereo");
    EXPECT_TRUE(mpeg.FGetValid());
}

TEST(MPEGAudio, XingAndVBRIHeadersGiveFramesAndAverageBitRate) {
    TMPEGaudio mpeg;
    ASSERT_TRUE(mpeg.ReadFromStream(MemoryByteSource(xingFrame(10000, 10000 * 417) + mpegFrames(5))));
    EXPECT_TRUE(mpeg.VBRHeader.Found);
    EXPECT_EQ(mpeg.VBRHeader.Marker, "Xing");
    EXPECT_EQ(mpeg.VBRHeader.Quality, 57);
    EXPECT_NEAR(mpeg.FGetDuration(), 261.2245, 1e-3);
    EXPECT_EQ(mpeg.FGetBitRate(), 128);
    EXPECT_EQ(mpeg.FGetEncoder(), "LAME 3.98");
    EXPECT_EQ(mpeg.FGetFrames(), 10000u);

    // Frames only (flags 1): the frame count is read where the flags put it.
    std::string framesOnly = mpegFrames(1);
    framesOnly.replace(36, 12, "Xing" + be32(1) + be32(4));
    ASSERT_TRUE(mpeg.ReadFromStream(MemoryByteSource(framesOnly + mpegFrames(3))));
    EXPECT_EQ(mpeg.VBRHeader.FrameCount, 4u);
    EXPECT_EQ(mpeg.FGetBitRate(), 128) << "no byte count: the stream's bytes over its frames";
    EXPECT_NEAR(mpeg.FGetDuration(), 4 * 1152 / 44100.0, 1e-9);

    std::string vbri = mpegFrames(1);
    vbri.replace(36, 18, "VBRI" + std::string("\0\x01\0\0\0\x50", 6) + be32(2000 * 300) + be32(2000));
    ASSERT_TRUE(mpeg.ReadFromStream(MemoryByteSource(vbri + mpegFrames(3))));
    EXPECT_EQ(mpeg.VBRHeader.Marker, "VBRI");
    EXPECT_EQ(mpeg.FGetEncoder(), "FhG");
    EXPECT_EQ(mpeg.FGetBitRate(), 92);  // 300 bytes * 44100 / 144 / 1000 = 91.9
    EXPECT_NEAR(mpeg.FGetDuration(), 2000 * 1152 / 44100.0, 1e-9);
}

// An encoder's "Info" header (the Xing header of a constant-bit-rate stream)
// stands in a frame of its own rate: the audio frames' rate counts, and its
// frame count when it has one.
TEST(MPEGAudio, InfoHeaderOfAConstantBitRateStream) {
    std::string info = mpegFrames(1, "\xFF\xFB\x50\x00"s, 208);  // 64 kbit/s
    info.replace(36, 12, "Info" + be32(1) + be32(100));
    TMPEGaudio mpeg;
    ASSERT_TRUE(mpeg.ReadFromStream(MemoryByteSource(info + mpegFrames(100))));
    EXPECT_EQ(mpeg.VBRHeader.Marker, "Info");
    EXPECT_EQ(mpeg.FGetBitRate(), 128);
    EXPECT_NEAR(mpeg.FGetDuration(), 100 * 1152 / 44100.0, 1e-9);

    info.replace(36, 12, "Info" + be32(0) + be32(0));  // no frame count: the audio bytes at the frames' rate
    ASSERT_TRUE(mpeg.ReadFromStream(MemoryByteSource(info + mpegFrames(100))));
    EXPECT_EQ(mpeg.FGetBitRate(), 128);
    EXPECT_NEAR(mpeg.FGetDuration(), (208 + 100 * 417) * 8 / 128000.0, 1e-9);
}

TEST(MPEGAudio, LowSampleRateStream) {
    TMPEGaudio mpeg;
    ASSERT_TRUE(mpeg.ReadFromStream(MemoryByteSource(mpegFrames(500, HeaderLSF, 208))));
    EXPECT_EQ(mpeg.FGetVersion(), "MPEG 2");
    EXPECT_EQ(mpeg.FirstFrame.Size, 208u);
    EXPECT_EQ(mpeg.FGetBitRate(), 64);
    EXPECT_EQ(mpeg.FGetSampleRate(), 22050);
    EXPECT_NEAR(mpeg.FGetDuration(), 13.0, 1e-9);  // a decoder counts 500 * 576 / 22050 = 13.06 s
}

TEST(MPEGAudio, FrameSearchNeedsASecondHeaderOneFrameLater) {
    // Junk holding a lone sync before the stream.
    std::string junk(1000, 'j');
    junk.replace(100, 4, Header128);
    TMPEGaudio mpeg;
    ASSERT_TRUE(mpeg.ReadFromStream(MemoryByteSource(junk + mpegFrames(10))));
    EXPECT_EQ(mpeg.FirstFrame.Position, 1000u);

    // A stream starting at 2000 is found at its first frame inside the next block.
    ASSERT_TRUE(mpeg.ReadFromStream(MemoryByteSource(std::string(2000, '\0') + mpegFrames(10))));
    EXPECT_EQ(mpeg.FirstFrame.Position, 2000u + 4 * 417);

    // Free-format (index 0) and bad (index 15) bit rates are never frames.
    for (const std::string& header : {"\xFF\xFB\x00\x00"s, "\xFF\xFB\xF0\x00"s}) {
        ASSERT_TRUE(mpeg.ReadFromStream(MemoryByteSource(mpegFrames(10, header))));
        EXPECT_FALSE(mpeg.FirstFrame.Found);
        EXPECT_EQ(mpeg.FileLength, 0u);
        EXPECT_EQ(mpeg.FGetDuration(), 0);
    }
}

TEST(MPEGAudio, PartialLastBlockIsSearchedOnlyOverTheBytesRead) {
    // Block 0 holds a lone header at 517; block 1 has 110 bytes with a header at
    // 100, whose follower would lie at 517, where block 0's bytes used to be.
    std::string file(3458 + 110, '\0');
    file.replace(517, 4, Header128);
    file.replace(3458 + 100, 4, Header128);
    TMPEGaudio mpeg;
    ASSERT_TRUE(mpeg.ReadFromStream(MemoryByteSource(file)));
    EXPECT_FALSE(mpeg.FirstFrame.Found);
}

TEST(MPEGAudio, ImpossibleValuesGiveZeroNotNaN) {
    TMPEGaudio mpeg;
    EXPECT_TRUE(mpeg.ReadFromStream(MemoryByteSource("")));
    EXPECT_EQ(mpeg.FileLength, 0u);
    EXPECT_EQ(mpeg.FGetBitRate(), 0);
    EXPECT_EQ(mpeg.FGetRatio(), 0);

    // A Xing header with a zero frame count and a byte count below the padding.
    std::string zero = mpegFrames(1, "\xFF\xFB\x92\x00"s, 418);
    zero.replace(36, 16, "Xing" + be32(3) + be32(0) + be32(0));
    ASSERT_TRUE(mpeg.ReadFromStream(MemoryByteSource(zero + mpegFrames(3))));
    EXPECT_EQ(mpeg.FGetBitRate(), 128);
    std::string tiny = zero;
    tiny.replace(44, 8, be32(7) + be32(1));
    ASSERT_TRUE(mpeg.ReadFromStream(MemoryByteSource(tiny + mpegFrames(3))));
    EXPECT_EQ(mpeg.FGetBitRate(), 0);
    EXPECT_FALSE(std::isnan(mpeg.FGetDuration()));

    // Lyrics3 and ID3v1 larger than what follows the first frame.
    const std::string block = lyrics3Block({{"LYR", std::string(5000, 'l')}});
    ASSERT_TRUE(mpeg.ReadFromStream(MemoryByteSource(mpegFrames(2) + block + id3v1Tag("t"))));
    EXPECT_EQ(mpeg.AudioEnd, 2 * 417u);
    EXPECT_NEAR(mpeg.FGetDuration(), 2 * 417 * 8 / 128000.0, 1e-9);
}

TEST(MPEGInfo, FillsTheHeaderRecordOfAnMP3Row) {
    TempDir dir;
    const std::string path = dir.write("Song.MP3", xingFrame(380, 380 * 417) + mpegFrames(380));
    StructTags tags;
    tags.Title = "from the file before";
    StructHeaderInfo info;
    ReadFileInfo(path, tags, info);
    EXPECT_EQ(info.BitRate, "128");
    EXPECT_EQ(info.SampleRate, "44100");
    EXPECT_EQ(info.Duration, "0:10");
    EXPECT_NEAR(info.SizeMB, 381 * 417 / 1048576.0, 1e-6);
    EXPECT_EQ(tags.Title, "");  // the ID3 read ran first and found no tag
    EXPECT_EQ(tags.TagKind, TagKind::NoTags);

    ReadMPEGInfo((dir.path() / "missing.mp3").string(), FileRead{}, tags, info);
    EXPECT_EQ(info.BitRate, "0");
    EXPECT_EQ(info.Duration, "0:00");
    EXPECT_EQ(info.SizeMB, 0);
}

}  // namespace

namespace {

// The encoder's signature nearest the end of the first block wins; one further
// back than five frames from that end does not count.
TEST(MPEGAudio, EncoderSignatureNearestTheBlockEnd) {
    const auto signatureOf = [](std::initializer_list<std::pair<size_t, std::string>> marks) {
        std::string stream = mpegFrames(20);
        for (const auto& [at, text] : marks) stream.replace(at, text.size(), text);
        TMPEGaudio mpeg;
        EXPECT_TRUE(mpeg.ReadFromStream(MemoryByteSource(stream)));
        return mpeg.EncoderSignature;
    };
    EXPECT_EQ(signatureOf({{1500, "LAME3.80"}, {3000, "LAME3.97"}}), "LAME3.97");
    EXPECT_EQ(signatureOf({{1000, "LAME3.80"}, {2000, "GOGO"}}), "GOGO");
    EXPECT_EQ(signatureOf({{2000, "GOGO"}, {2500, "LAME3.99"}}), "LAME3.99");
    EXPECT_EQ(signatureOf({{1000, "LAME3.80"}}), "");
}

}  // namespace
