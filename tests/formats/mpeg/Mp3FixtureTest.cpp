// MP3 files from a real encoder: the figures of a catalog row agree with what
// standard decoders report (within 1 s and 1 kbit/s).
#include "formats/mpeg/MpegAudio.h"
#include "formats/mpeg/MpegRoutines.h"

#include <gtest/gtest.h>

#include <cmath>

#include "FormatFixtures.h"

using namespace sv;
using namespace sv::test;

namespace {

// Expected figures for one fixture. The bit rate is a fraction where it is an average over a
// variable-rate stream. Rate and length are compared with a tolerance, sampleRate and the duration
// text exactly.
struct DecoderFigures {
    const char* file;
    double kbits;
    int sampleRate;
    double seconds;
    const char* duration;  // our row text
};

// The first entry must stay mpeg1-cbr128.mp3: the test with junk around the stream reads that file
// and compares it with Fixtures[0].
const DecoderFigures Fixtures[] = {
    {"mpeg1-cbr128.mp3", 128, 44100, 1.00, "0:01"},      {"mpeg1-vbr-xing.mp3", 41.1, 44100, 1.00, "0:01"},
    {"mpeg2-vbr-xing.mp3", 14.4, 22050, 2.00, "0:02"},   {"lsf-mono.mp3", 24, 22050, 2.06, "0:02"},
    {"id3v2-padded-id3v1.mp3", 32, 16000, 2.08, "0:02"},
};

std::string fixturePath(const char* name) {
    return std::string(SV_TEST_FIXTURES) + "/mp3/" + name;
}

void expectDecoderFigures(const TMPEGaudio& mpeg, const DecoderFigures& f) {
    EXPECT_LE(std::fabs(mpeg.FGetBitRate() - f.kbits), 1.0) << f.file;
    EXPECT_EQ(mpeg.FGetSampleRate(), f.sampleRate) << f.file;
    EXPECT_LE(std::fabs(mpeg.FGetDuration() - f.seconds), 1.0) << f.file;
}

TEST(MP3Fixtures, AgreeWithDecoders) {
    for (const auto& f : Fixtures) {
        TMPEGaudio mpeg;
        ASSERT_TRUE(mpeg.ReadFromFile(fixturePath(f.file))) << f.file;
        expectDecoderFigures(mpeg, f);
        StructTags tags;
        StructHeaderInfo info;
        // Reads the file again by the route that fills the row texts, so the formatted values are
        // checked apart from the numbers.
        ReadMPEGInfo(fixturePath(f.file), FileRead{}, tags, info);
        EXPECT_EQ(info.Duration, f.duration) << f.file;
        EXPECT_EQ(info.SampleRate, std::to_string(f.sampleRate)) << f.file;
    }
}

TEST(MP3Fixtures, TagsAndJunkAroundTheStreamChangeNoFigure) {
    TMPEGaudio mpeg;
    ASSERT_TRUE(mpeg.ReadFromFile(fixturePath("id3v2-padded-id3v1.mp3")));
    EXPECT_TRUE(mpeg.TagV2.Exists);
    EXPECT_EQ(mpeg.TagV2.Title, "Title");
    // The first frame starts right where the tag ends, so Size has to include the tag's padding.
    EXPECT_EQ(mpeg.FirstFrame.Position, mpeg.TagV2.Size);
    EXPECT_TRUE(mpeg.TagV1.Exists);
    EXPECT_EQ(mpeg.TagV1.Artist(), "Artist");
    // Only the name is compared, which leaves the encoder's version open.
    EXPECT_EQ(mpeg.FGetEncoder().substr(0, 4), "LAME");

    const std::string stream = TempDir::read(fixturePath("mpeg1-cbr128.mp3"));
    // An MPEG frame header starts with a 0xFF byte, so a run of 0x55 cannot be mistaken for one.
    const std::string wrapped = std::string(1500, '\x55') + stream +
                                lyrics3Block({{"LYR", std::string(2000, 'l')}}) + id3v1Tag("v1.0 title");
    ASSERT_TRUE(mpeg.ReadFromStream(MemoryByteSource(wrapped)));
    EXPECT_EQ(mpeg.AudioStart, 1500u);
    // The end must fall before both the lyrics block and the ID3v1 tag. At 128 kbit/s, 2000 extra
    // bytes add just 0.125 s, which the one-second tolerance below would let through, so this
    // exact check is the one that notices them.
    EXPECT_EQ(mpeg.AudioEnd, 1500u + stream.size());
    expectDecoderFigures(mpeg, Fixtures[0]);
}

// The stream read alone learns where the tags lie, not their texts, and gives
// every figure the whole read gives.
TEST(MP3Fixtures, ReadingTheStreamAloneGivesTheSameFigures) {
    TempDir dir;
    const std::string wrapped = std::string(1500, '\x55') + TempDir::read(fixturePath("mpeg1-cbr128.mp3")) +
                                lyrics3Block({{"LYR", std::string(2000, 'l')}}) + id3v1Tag("v1.0 title");
    std::vector<std::string> files{dir.file("wrapped.mp3", wrapped)};
    for (const auto& f : Fixtures) files.push_back(fixturePath(f.file));
    for (const std::string& file : files) {
        // Fresh objects for each file, so no text or figure can carry over from the one before.
        TMPEGaudio whole, stream;
        ASSERT_TRUE(whole.ReadFromFile(file)) << file;
        ASSERT_TRUE(stream.ReadStreamFromFile(file)) << file;
        EXPECT_EQ(stream.FirstFrame.Position, whole.FirstFrame.Position) << file;
        EXPECT_EQ(stream.AudioStart, whole.AudioStart) << file;
        EXPECT_EQ(stream.AudioEnd, whole.AudioEnd) << file;
        EXPECT_EQ(stream.EncoderSignature, whole.EncoderSignature) << file;
        EXPECT_EQ(stream.FGetBitRate(), whole.FGetBitRate()) << file;
        EXPECT_EQ(stream.FGetDuration(), whole.FGetDuration()) << file;
        // The tag sizes must be known even without the texts, because they bound the audio.
        EXPECT_EQ(stream.TagV2.Size, whole.TagV2.Size) << file;
        EXPECT_EQ(stream.TagV1.TagSize(), whole.TagV1.TagSize()) << file;
        // The padded fixture does have the title "Title", so an empty string here shows that its
        // text was left unread.
        EXPECT_EQ(stream.TagV2.Title, "") << file;
        EXPECT_EQ(stream.TagV1.Title(), "") << file;
    }
}

}  // namespace
