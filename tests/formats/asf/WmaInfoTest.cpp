#include "AsfTestFile.h"
#include "TestFiles.h"
#include "formats/asf/AsfObjects.h"
#include "formats/asf/WmaFile.h"
#include "formats/dispatch/FileDispatch.h"
#include "platform/SafeFile.h"

#include <gtest/gtest.h>

using namespace sv;

namespace {

class WmaInfoTest : public sv::test::TempFolderTest {};

// The data and index objects: everything after the Header Object.
std::string afterHeader(const std::string& bytes) {
    const auto header =
        asf::locateHeader(std::string_view(bytes).substr(0, asf::kHeaderFieldsSize), bytes.size());
    EXPECT_EQ(header.start, asf::HeaderStart::Found);
    return bytes.substr(header.size);
}

TEST_F(WmaInfoTest, ReadFileInfoFillsBothRecords) {
    const std::string path = (dir / "Song.WMA").string();
    std::filesystem::copy_file(fixture("tagged.wma"), path);
    StructTags tags;
    tags.RatingText = "\r\n4";  // left over from the file read before
    tags.RatingStars = 4;
    tags.HasTag = false;
    StructHeaderInfo info;
    ReadFileInfo(path, tags, info);

    EXPECT_EQ(tags.Title, "Silent Title");
    EXPECT_EQ(tags.Artist, "Some Artist");
    EXPECT_EQ(tags.Album, "An Album");
    EXPECT_EQ(tags.Year, "2004");
    EXPECT_EQ(tags.Genre, "Ambient");
    EXPECT_EQ(tags.Comment, "A comment");
    EXPECT_EQ(tags.Track, "7");
    EXPECT_EQ(tags.RatingText, "");
    EXPECT_EQ(tags.RatingStars, 0);
    EXPECT_EQ(TagKindText(tags.TagKind), "WMA");
    EXPECT_TRUE(tags.HasTag);
    EXPECT_EQ(info.BitRate, "32");
    EXPECT_EQ(info.SampleRate, "22050");
    TWMAfile wma;
    ASSERT_TRUE(wma.ReadFromFile(path));
    EXPECT_EQ(info.Duration, DurationText(wma.Duration()));
    EXPECT_FLOAT_EQ(info.SizeMB, SizeInMB(std::filesystem::file_size(path)));
}

TEST_F(WmaInfoTest, FileOfAnotherKindReadsAsEmptyWma) {
    const std::string path = writeFile("fake.wma", "not an ASF file at all");
    StructTags tags;
    tags.Title = "left over";
    StructHeaderInfo info;
    ReadFileInfo(path, tags, info);
    EXPECT_EQ(tags.Title, "");
    EXPECT_EQ(TagKindText(tags.TagKind), "WMA");
    EXPECT_TRUE(tags.HasTag);
    EXPECT_EQ(info.BitRate, "0");
    EXPECT_EQ(info.Duration, "0:00");
}

TEST_F(WmaInfoTest, WriteThenReadBack) {
    const std::string path = copyFixture("stereo-long-lyrics.wma");
    StructTags tags;
    tags.Artist = "Ärtist";
    tags.Title = "Tïtle ✓";
    tags.Album = "Album";
    tags.Year = "2020";
    tags.Track = "5";
    tags.Genre = "Genre";
    tags.Comment = "Comment";
    tags.Composer = "Composer";
    tags.OrigArtist = "Original";
    tags.Copyright = "(c)";
    tags.URL = "http://example.org";
    tags.EncodedBy = "Encoder";
    tags.Lyrics = "one\r\ntwo";
    const StructTags written = tags;
    WriteFileTags(path, twkID3v1v2, false, tags);

    StructTags read;
    StructHeaderInfo info;
    ReadFileInfo(path, read, info);
    for (auto field :
         {&StructTags::Artist, &StructTags::Title, &StructTags::Album, &StructTags::Year, &StructTags::Track,
          &StructTags::Genre, &StructTags::Comment, &StructTags::Composer, &StructTags::OrigArtist,
          &StructTags::Copyright, &StructTags::URL, &StructTags::EncodedBy, &StructTags::Lyrics})
        EXPECT_EQ(read.*field, written.*field);
}

// A file without an audio stream has no figures, but its texts (the track
// stored as a number, as most writers do) read, and a title written into it
// reads back.
TEST_F(WmaInfoTest, AFileWithoutAnAudioStreamKeepsItsTexts) {
    sv::test::AsfTestFile made;
    made.channels = 0;
    made.content = {{u"Surround", u"Band", u"", u"", u""}};
    made.descriptors = {sv::test::TestDescriptor::dword(u"WM/TrackNumber", 4)};
    const std::string path = writeFile("surround.wma", made.bytes());

    StructTags tags;
    StructHeaderInfo info;
    ReadFileInfo(path, tags, info);
    EXPECT_EQ(tags.Title, "Surround");
    EXPECT_EQ(tags.Artist, "Band");
    EXPECT_EQ(tags.Track, "4");
    EXPECT_EQ(info.SampleRate, "0");
    EXPECT_EQ(info.Duration, "0:00");

    tags.Title = "Renamed";
    WriteFileTags(path, twkNative, false, tags);
    StructTags read;
    ReadFileInfo(path, read, info);
    EXPECT_EQ(read.Title, "Renamed");
    EXPECT_EQ(read.Track, "4") << "the numeric track was rewritten as its text";
}

// Files made by ffmpeg, against what ffprobe reports. The bit rate is the
// stream's average bytes a second, as ffprobe's stream figure is; the duration
// the header's play duration less its preroll (3.1 s in both). A 32-bit
// "WM/TrackNumber" reads as its decimal text; the six-channel AC-3 stream is
// measured as any other codec is.
TEST_F(WmaInfoTest, EncoderFilesAgainstFfprobe) {
    const struct {
        const char* file;
        const char* title;
        const char* artist;
        const char* track;
        const char* kbits;
        const char* sampleRate;
        uint8_t channels;
        double seconds;
        const char* shown;
    } cases[] = {
        // ffprobe: wmav2, 32000 Hz, 2 channels, 32 kbit/s, 1.600 s, 10250 bytes; track 12
        {"numeric-track.wma", "Numbered", "Counter", "12", "32", "32000", 2, 1.6, "0:02"},
        // ffprobe: ac3, 48000 Hz, 6 channels, 96 kbit/s, 1.312 s
        {"six-channel-ac3.wma", "Surround", "Six Speakers", "", "96", "48000", 6, 1.312, "0:01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = copyFixture(c.file);
        StructTags tags;
        StructHeaderInfo info;
        ReadFileInfo(path, tags, info);
        EXPECT_EQ(tags.Title, c.title);
        EXPECT_EQ(tags.Artist, c.artist);
        EXPECT_EQ(tags.Track, c.track);
        EXPECT_EQ(info.BitRate, c.kbits);
        EXPECT_EQ(info.SampleRate, c.sampleRate);
        EXPECT_EQ(info.Duration, c.shown);
        TWMAfile wma;
        ASSERT_TRUE(wma.ReadFromFile(path));
        EXPECT_NEAR(wma.Duration(), c.seconds, 1e-9);
        EXPECT_EQ(wma.ChannelModeID(), c.channels);

        // A new title reads back; the other texts and the audio stay.
        const std::string before = sv::platform::readWholeFile(path);
        tags.Title = "Renamed";
        WriteFileTags(path, twkNative, false, tags);
        StructTags read;
        ReadFileInfo(path, read, info);
        EXPECT_EQ(read.Title, "Renamed");
        EXPECT_EQ(read.Artist, c.artist);
        EXPECT_EQ(read.Track, c.track);
        const std::string after = sv::platform::readWholeFile(path);
        EXPECT_TRUE(afterHeader(after) == afterHeader(before)) << "data and index objects unchanged";
    }
}

TEST_F(WmaInfoTest, ClearingEmptiesTheRecordAndTheFile) {
    const std::string path = copyFixture("stereo-long-lyrics.wma");
    StructTags tags;
    tags.Title = "to be cleared";
    WriteFileTags(path, twkNative, true, tags);
    EXPECT_EQ(tags.Title, "");

    StructTags read;
    StructHeaderInfo info;
    ReadFileInfo(path, read, info);
    EXPECT_EQ(read.Title + read.Copyright + read.Composer + read.Lyrics, "");
    EXPECT_EQ(info.SampleRate, "44100");
    EXPECT_NE(sv::platform::readWholeFile(path).find(std::string("M\0o\0o\0d", 7)), std::string::npos)
        << "the descriptor the program does not write stays";
}

}  // namespace
