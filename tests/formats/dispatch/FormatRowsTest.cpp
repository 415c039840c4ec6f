// The rows these formats give through the per-file entry points, and their APE tag writes.
#include <gtest/gtest.h>

#include <filesystem>

#include "ReadTags.h"
#include "StreamHeaders.h"
#include "formats/dispatch/FileDispatch.h"

using namespace sv;
using namespace sv::test;

namespace {

// SV_TEST_FIXTURES must be a string literal, since it is joined to the path after it at compile
// time.
const std::string Fixtures = SV_TEST_FIXTURES "/ffmpeg-mpcenc/";

// Files of the formats without an encoder here, from synthetic headers.
std::string monkeyFile() {
    MonkeyNew h;
    // With a single frame the length is that frame's blocks alone: 441000 / 44100 Hz = 10 s. The
    // 125000 bytes of the whole file then give 100 kbit/s.
    h.totalFrames = 1;
    h.finalFrameBlocks = 441000;  // 10 s
    return monkeyNewHeader(h) + std::string(125000 - 76, 'a');
}
std::string musepackFile() {
    // The filler brings the file to 64000 bytes with its 32-byte header: 512000 bits over 10 s are
    // 51.2 kbit/s, shown as 51.
    return musepackV7Header(383, 0xA0, 116) + std::string(64000 - 32, 'm');  // 10 s
}

class FormatRows : public ::testing::Test {
  protected:
    static std::string fixtureCopy(const TempDir& dir, const std::string& name) {
        return dir.write(name, TempDir::read(Fixtures + name));
    }
    TempDir dir;
};

TEST_F(FormatRows, PropertiesAsStandardDecodersShowThem) {
    dir.write("tone.ape", monkeyFile());
    dir.write("tone.mpc", musepackFile());
    dir.write("tone.vqf",
              twinVQFile(20, 22, twinChunk("NAME", "Song") + twinChunk("AUTH", "Writer"), 25000, 0));
    // An untagged file does not show the same kind everywhere: tone.ape reads "APE" though
    // monkeyFile writes no tag, while tone.mpc reads "No Tags".
    const struct {
        std::string file;
        const char *bitRate, *sampleRate, *duration, *tagKind;
    } rows[] = {
        {Fixtures + "list-chunk.wav", "64", "8000", "0:02", ""},
        {Fixtures + "stereo-64k.ac3", "64", "48000", "0:02", "APE"},
        {Fixtures + "adts-lc.aac", "33", "22050", "0:02", "No Tags"},
        {Fixtures + "mono.tta", "39", "8000", "0:02", "No Tags"},
        {Fixtures + "mono.wv", "49", "8000", "0:02", "No Tags"},
        {dir.path() / "tone.ape", "100", "44100", "0:10", "APE"},
        {dir.path() / "tone.mpc", "51", "44100", "0:10", "No Tags"},
        {dir.path() / "tone.vqf", "20", "22050", "0:10", "VQF"},
    };
    for (const auto& row : rows) {
        const auto [tags, info] = test::ReadShownFile(row.file);
        EXPECT_EQ(info.BitRate, row.bitRate) << row.file;
        EXPECT_EQ(info.SampleRate, row.sampleRate) << row.file;
        EXPECT_EQ(info.Duration, row.duration) << row.file;
        EXPECT_EQ(TagKindText(tags.TagKind), row.tagKind) << row.file;
        EXPECT_NEAR(info.SizeMB, std::filesystem::file_size(row.file) / 1048576.0, 1e-6) << row.file;
    }
}

TEST_F(FormatRows, TagSourceFollowsTheTagsTheFileCarries) {
    const std::string audio = TempDir::read(Fixtures + "mono.tta");
    const std::string ape = apeTag({{"Artist", "APE Artist"}, {"Title", "APE Title"}});
    const std::string id3v1 = id3v1Tag("V1 Title", "V1 Artist");
    // The length of 10 keeps the leading zero, the frame's encoding byte; as a plain C string the
    // text would end there.
    const std::string id3v2 = id3v2Tag(3, {{"TPE1", std::string("\0V2 Artist", 10)}});

    // One pair of objects goes through all the reads, so a text left over from an earlier file
    // would show in a later check.
    StructTags tags;
    StructHeaderInfo info;
    ReadFileInfo(dir.write("ape-and-v1.tta", audio + ape + id3v1), tags, info);
    EXPECT_EQ(TagKindText(tags.TagKind), "APE");
    EXPECT_EQ(tags.Artist, "APE Artist");
    EXPECT_EQ(info.Duration, "0:02");

    // With an ID3v2 tag added the ID3 tags are read, never the APE texts.
    ReadFileInfo(dir.write("all.tta", id3v2 + audio + ape + id3v1), tags, info);
    EXPECT_NE(tags.Artist, "APE Artist");
    EXPECT_EQ(info.Duration, "0:02");

    // A file without tags after one with tags.
    ReadFileInfo(dir.write("ape-and-v1.aac", TempDir::read(Fixtures + "adts-lc.aac") + ape), tags, info);
    EXPECT_EQ(TagKindText(tags.TagKind), "APE");
    ReadFileTags(Fixtures + "mono.wv", ".wv", irmMerged, tags);
    EXPECT_EQ(TagKindText(tags.TagKind), "No Tags");
    EXPECT_FALSE(tags.HasTag);
    EXPECT_EQ(tags.Artist, "");

    // A WavPack file's ID3v2 tag counts only when it holds frames: one left
    // holding nothing but padding hides no APE tag.
    const std::string wavPack = TempDir::read(Fixtures + "mono.wv");
    const std::string emptyID3v2 = id3v2Tag(3, {}, 1024);
    ReadFileInfo(dir.write("padding-only.wv", emptyID3v2 + wavPack + ape), tags, info);
    EXPECT_EQ(TagKindText(tags.TagKind), "APE");
    EXPECT_EQ(tags.Artist, "APE Artist");
    // The same APE tag again, but now the ID3v2 tag has a frame, so it wins.
    ReadFileInfo(dir.write("v2-and-ape.wv", id3v2 + wavPack + ape), tags, info);
    EXPECT_EQ(TagKindText(tags.TagKind), "ID3v2");
    EXPECT_EQ(tags.Artist, "V2 Artist");
}

TEST_F(FormatRows, WavPackOfUnknownLengthShowsNoDuration) {
    // In a WavPack block header bits 23 to 26 of the flags index the sample rate, 9 being 44100
    // Hz, and a sample total of 0xFFFFFFFF means the length is unknown.
    const std::string file =
        dir.write("stream.wv", wavPackV4Header(9u << 23, 0xFFFFFFFF) + std::string(100, 'w'));
    const auto [tags, info] = test::ReadShownFile(file);
    // Plain "0", not the "0:00" that unusable headers give.
    EXPECT_EQ(info.Duration, "0");
    EXPECT_EQ(info.SampleRate, "44100");
}

TEST_F(FormatRows, MpegInsideWaveIsReadAsMpeg) {
    WaveFormat mpeg;
    // 85 (0x55) is the WAVE format tag for MPEG Layer III.
    mpeg.formatTag = 85;
    mpeg.channels = 2;
    mpeg.blockAlign = 1;
    mpeg.bitsPerSample = 0;
    mpeg.bytesPerSecond = 16000;
    // A frame holds 1152 samples, about 38 frames a second at 44100 Hz, so 114 frames last 2.98 s,
    // shown as 0:03.
    const std::string frames = mpegFrames(38 * 3);
    const std::string file =
        dir.write("mpeg.wav", riffWave(waveFormatChunk(mpeg) + riffChunk("data", frames)));
    const auto [tags, info] = test::ReadShownFile(file);
    EXPECT_EQ(info.BitRate, "128");
    EXPECT_EQ(info.SampleRate, "44100");
    EXPECT_EQ(info.Duration, "0:03");
    // Both names end in .wav: the stream inside, not the extension, decides.
    EXPECT_TRUE(IsTaggableFile(file));
    EXPECT_FALSE(IsTaggableFile(Fixtures + "list-chunk.wav"));
}

TEST_F(FormatRows, UnusableHeadersGiveZerosNotTheLastFilesValues) {
    WaveFormat zeroAlign;
    zeroAlign.blockAlign = 0;
    // Each file spoils a value that the length or bit rate depends on, such as a zero block align
    // or sample rate, a reserved AC-3 code, or an ADTS frame length of 0, by which a walk over the
    // frames would never advance.
    const std::string files[] = {
        dir.write("zero-align.wav", riffWave(waveFormatChunk(zeroAlign) + riffChunk("data", "abcd"))),
        dir.write("zero-rate.tta", ttaHeader(2, 16, 0, 1000)),
        dir.write("zero-rate.vqf", "TWIN97012000" + be32(20) + "COMM" + be32(16) + std::string(16, '\0')),
        dir.write("reserved.ac3", std::string("\x0B\x77\x00\x00\x3F\x00\x40", 7)),
        dir.write("zero-length.aac", std::string("\xFF\xF1\x50\x80\x00\x1F\xFC", 7) + std::string(100, '\0')),
    };
    for (const std::string& file : files) {
        StructTags tags;
        // Filled with another file's values, so a field the read leaves alone fails the checks.
        StructHeaderInfo info{1.0f, "320", "48000", "4:00"};
        ReadFileInfo(file, tags, info);
        EXPECT_EQ(info.BitRate, "0") << file;
        EXPECT_EQ(info.Duration, "0:00") << file;
    }
}

// APE tag writes of every format that takes a new one: texts back, audio bytes
// unchanged. (An AC-3 stream gets none; the write table shows its refusal.)
struct ApeWriteCase {
    // Two characters, then the extension: the suite takes the test's name from what follows them.
    std::string name;
    std::string bytes;
    TagWriteKind kind;
};

class ApeTagWrites : public ::testing::TestWithParam<ApeWriteCase> {};

TEST_P(ApeTagWrites, WriteReadBackAndRemoveKeepTheAudio) {
    const ApeWriteCase& c = GetParam();
    TempDir dir;
    const std::string file = dir.write(c.name, c.bytes);
    StructTags tags;
    ResetTags(tags);
    tags.Artist = "Artist";
    tags.Title = "Title";
    tags.Lyrics = "line one\r\nline two";
    WriteFileTags(file, c.kind, false, tags);

    const std::string written = TempDir::read(file);
    ASSERT_GT(written.size(), c.bytes.size());
    // The original bytes must come first and unchanged, which puts the new tag after them.
    EXPECT_EQ(hashBytes(written.substr(0, c.bytes.size())), hashBytes(c.bytes));
    StructTags back = test::ReadTags(file);
    EXPECT_EQ(TagKindText(back.TagKind), "APE");
    EXPECT_EQ(back.Artist, "Artist");
    EXPECT_EQ(back.Lyrics, "line one\r\nline two");

    StructHeaderInfo info;
    ReadFileInfo(file, back, info);
    EXPECT_NE(info.Duration, "0:00");

    // With true as third argument the call removes the tag, although tags still holds texts.
    WriteFileTags(file, c.kind, true, tags);
    EXPECT_EQ(TempDir::read(file), c.bytes);
}

// googletest allows only letters, digits and underscores in a test's name and no duplicates, so
// "a.tta" becomes "tta", and a second case with the same extension would clash.
INSTANTIATE_TEST_SUITE_P(
    Formats, ApeTagWrites,
    ::testing::Values(ApeWriteCase{"a.tta", TempDir::read(Fixtures + "mono.tta"), twkAPE},
                      ApeWriteCase{"a.wv", TempDir::read(Fixtures + "mono.wv"), twkAPE},
                      ApeWriteCase{"a.aac", TempDir::read(Fixtures + "adts-lc.aac"), twkAPE},
                      ApeWriteCase{"a.ape", monkeyFile(), twkNative},
                      ApeWriteCase{"a.mpc", musepackFile(), twkAPE}),
    [](const ::testing::TestParamInfo<ApeWriteCase>& info) { return info.param.name.substr(2); });

}  // namespace
