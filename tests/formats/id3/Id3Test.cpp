/*
 * Feeds hand-built byte strings to the ID3v1 and ID3v2 readers and checks the fields they expose.
 * Fixture helpers build the tags, which are joined to a few MPEG frames, wrapped in a
 * MemoryByteSource and passed to ReadFromStream. ID3v1 tags and Lyrics3 blocks go after the audio,
 * ID3v2 tags before it. Several tests read into one tag object repeatedly, so they also rely on a
 * new read replacing what the previous one left. Damaged input is expected to give fewer fields,
 * and the return value is checked separately from whether a tag was found.
 */
#include "formats/id3/Id3v2.h"
#include "formats/id3v1/Id3v1.h"

#include <gtest/gtest.h>

#include "FormatFixtures.h"

using namespace sv;
using namespace sv::test;

namespace {

const std::string Audio = mpegFrames(3);

TEST(ID3v1, VersionTrackAndFieldsAsStored) {
    TID3v1 tag;
    ASSERT_TRUE(tag.ReadFromStream(MemoryByteSource(Audio + id3v1Tag("Title", "Artist", "Comment", 7, 17))));
    EXPECT_TRUE(tag.Exists);
    // TagVersion counts layouts, not the printed version: 2 stands for ID3v1.1, which has a track
    // byte, and 1 for the plain layout.
    EXPECT_EQ(tag.TagVersion, 2);
    EXPECT_EQ(tag.Track, 7);
    EXPECT_EQ(tag.TrackString(), "7");
    EXPECT_EQ(tag.Title(), "Title");
    EXPECT_EQ(tag.Comment(), "Comment");
    EXPECT_EQ(tag.Genre(), "Rock");
    EXPECT_EQ(tag.TagSize(), 128u);

    // A blank at byte 29 and a letter at byte 30: also version 1.1, the letter is the track.
    std::string blankLetter = id3v1Tag("T", "", std::string(28, 'c') + " A", 0, 200);
    ASSERT_TRUE(tag.ReadFromStream(MemoryByteSource(Audio + blankLetter)));
    EXPECT_EQ(tag.TagVersion, 2);
    EXPECT_EQ(tag.Track, 'A');
    EXPECT_EQ(tag.Comment(), std::string(28, 'c'));
    // The stored genre number survives even when no name belongs to it; only the name comes back
    // empty.
    EXPECT_EQ(tag.GenreID, 200);
    EXPECT_EQ(tag.Genre(), "");

    // Padding after a zero byte is not part of the text; ISO-8859-1 becomes UTF-8.
    ASSERT_TRUE(tag.ReadFromStream(MemoryByteSource(id3v1Tag(std::string("Caf\xE9\0old", 8)))));
    EXPECT_EQ(tag.Title(), "Caf\xC3\xA9");
    EXPECT_EQ(tag.TagVersion, 1);

    // Finding no tag is not a read failure: the call returns true, and Exists and TagSize must
    // drop the values of the read before.
    ASSERT_TRUE(tag.ReadFromStream(MemoryByteSource(Audio)));
    EXPECT_FALSE(tag.Exists);
    EXPECT_EQ(tag.TagSize(), 0u);
}

TEST(ID3v1, Lyrics3BlockGivesLongFieldsAndLyrics) {
    // 45 characters do not fit the 30-byte ID3v1 title, so the full text can only come from the
    // ETT field of the block.
    const std::string longTitle(45, 't');
    const std::string block = lyrics3Block({{"IND", "10"},
                                            {"ETT", longTitle},
                                            {"LYR", "line one\rline two\r\nline three"},
                                            {"AUT", " Writer "}});
    TID3v1 tag;
    ASSERT_TRUE(tag.ReadFromStream(MemoryByteSource(Audio + block + id3v1Tag(longTitle.substr(0, 30)))));
    EXPECT_TRUE(tag.HasLyrics3);
    EXPECT_EQ(tag.TagSize(), 128 + block.size());
    EXPECT_EQ(tag.Lyrics2Size(), block.size());
    EXPECT_EQ(tag.Title(), longTitle);
    EXPECT_EQ(tag.LongTitle(), longTitle);
    // A lone CR becomes CRLF, while the CRLF already in the text is not doubled.
    EXPECT_EQ(tag.Lyrics(), "line one\r\nline two\r\nline three");
    EXPECT_TRUE(tag.HasLyrics());
    EXPECT_EQ(tag.LyricsAuthor(), "Writer");

    // Without an ID3v1 tag the block ends the file.
    ASSERT_TRUE(tag.ReadFromStream(MemoryByteSource(Audio + block)));
    EXPECT_TRUE(tag.HasLyrics3);
    EXPECT_EQ(tag.TagSize(), block.size());
}

TEST(ID3v1, DamagedLyrics3SizesAreBoundedByTheFile) {
    const std::string v1 = id3v1Tag("T");
    // The six characters before LYRICS200 give the block's size. The first file has only 143 bytes
    // against a claimed 999999, and a size of 3 cannot even cover the 11 characters of
    // LYRICSBEGIN. In each case the ID3v1 tag must still be found and counted alone, as 128 bytes.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"size beyond the file", "999999LYRICS200" + v1},
        {"size not a number", Audio + "12a456LYRICS200" + v1},
        {"no LYRICSBEGIN where the size points", Audio + "000020LYRICS200" + v1},
        {"size smaller than its own marker", Audio + "000003LYRICS200" + v1},
    };
    for (const auto& c : cases) {
        TID3v1 tag;
        EXPECT_TRUE(tag.ReadFromStream(MemoryByteSource(c.bytes))) << c.name;
        EXPECT_FALSE(tag.HasLyrics3) << c.name;
        EXPECT_EQ(tag.TagSize(), 128u) << c.name;
    }
    // A field length that runs past the block ends the fields, keeping the earlier ones.
    std::string block = lyrics3Block({{"EAR", "Long Artist"}, {"LYR", "words"}});
    // Searching for "LYR00" hits the field's ID and the start of its five-digit length; plain
    // "LYR" would match LYRICSBEGIN first.
    block.replace(block.find("LYR00") + 3, 5, "99999");
    TID3v1 tag;
    ASSERT_TRUE(tag.ReadFromStream(MemoryByteSource(Audio + block + v1)));
    EXPECT_EQ(tag.Artist(), "Long Artist");
    EXPECT_EQ(tag.Lyrics(), "");
}

// The leading zero byte is the encoding mark for ISO-8859-1. It is built with a count because a
// "\0" literal would convert to an empty string.
std::string latin1Frame(const std::string& text) {
    return std::string(1, '\0') + text;
}

TEST(ID3v2, ReadsTextFramesOfEachVersion) {
    TID3v2 tag;
    // Version 2.4: a 200-byte comment frame before the title is skipped by its 7-bit size.
    const std::string comment = std::string("\0eng", 4) + std::string("desc\0", 5) + std::string(191, 'c');
    // The comment holds 4 + 5 + 191 = 200 bytes, stored synchsafe as 00 00 01 48. Read as a plain
    // number that is 328, which would skip 128 bytes too far, past all 72 bytes of the four frames
    // that follow.
    const std::string v24 = id3v2Tag(4,
                                     {{"COMM", comment},
                                      {"TIT2", latin1Frame("Title")},
                                      {"TCON", latin1Frame("(17)Rock")},
                                      {"TRCK", latin1Frame("07/12")},
                                      {"TDRC", latin1Frame("2001-05-01")}},
                                     4096);
    ASSERT_TRUE(tag.ReadFromStream(MemoryByteSource(v24 + Audio)));
    EXPECT_TRUE(tag.Exists);
    EXPECT_EQ(tag.Size, 4096u);
    EXPECT_EQ(tag.Title, "Title");
    EXPECT_EQ(tag.Genre, "Rock");
    EXPECT_EQ(tag.Track, 7);
    EXPECT_EQ(tag.TrackText, "07/12");
    EXPECT_EQ(tag.Year, "2001");
    EXPECT_EQ(tag.Comment, std::string(191, 'c'));

    // Of several comments, the first without a description.
    ASSERT_TRUE(tag.ReadFromStream(
        MemoryByteSource(id3v2Tag(3, {{"COMM", std::string("\0engiTunNORM\0 00000227", 22)},
                                      {"COMM", std::string("\0eng\0Mine", 9)},
                                      {"COMM", std::string("\0eng\0Later", 10)}}) +
                         Audio)));
    // The first frame is passed over because its description is iTunNORM, and the third must not
    // replace the second.
    EXPECT_EQ(tag.Comment, "Mine");

    ASSERT_TRUE(tag.ReadFromStream(MemoryByteSource(
        id3v2Tag(2, {{"TT2", latin1Frame("Old")}, {"TP1", latin1Frame("Band")}, {"TOA", latin1Frame("x")}}) +
        Audio)));
    EXPECT_EQ(tag.Title, "Old");
    EXPECT_EQ(tag.Artist, "Band");

    // Version 2.3 with a fallback frame and a value longer than any old buffer.
    const std::string longAlbum(800, 'a');
    ASSERT_TRUE(tag.ReadFromStream(MemoryByteSource(
        id3v2Tag(3, {{"TOPE", latin1Frame("Original")}, {"TOAL", latin1Frame(longAlbum)}}) + Audio)));
    EXPECT_EQ(tag.Artist, "Original");
    EXPECT_EQ(tag.Album, longAlbum);
}

TEST(ID3v2, AnEmptyTitleOrYearIsFilledFromTheFrameThatStandsInForItInTheTagsVersion) {
    struct Case {
        int version;
        std::vector<std::pair<std::string, std::string>> frames;
        std::string title, year;
    };
    // TIT1 or TT1 gives the title only when the main title frame is absent. For the year, a 2.3
    // tag accepts TDRC but leaves the year empty when it has just TORY, whereas a 2.2 tag falls
    // back to TOR unless TYE is present.
    const Case cases[] = {
        {3, {{"TIT1", latin1Frame("Group")}, {"TDRC", latin1Frame("2001-05-01")}}, "Group", "2001"},
        {3,
         {{"TIT2", latin1Frame("Own")}, {"TIT1", latin1Frame("Group")}, {"TORY", latin1Frame("1999")}},
         "Own",
         ""},
        {2, {{"TT1", latin1Frame("Group")}, {"TOR", latin1Frame("1998")}}, "Group", "1998"},
        {2, {{"TYE", latin1Frame("2005")}, {"TOR", latin1Frame("1998")}}, "", "2005"},
    };
    for (const Case& c : cases) {
        TID3v2 tag;
        ASSERT_TRUE(tag.ReadFromStream(MemoryByteSource(id3v2Tag(c.version, c.frames) + Audio)));
        EXPECT_EQ(tag.Title, c.title) << c.version;
        EXPECT_EQ(tag.Year, c.year) << c.version;
    }
}

TEST(ID3v2, Utf16TextsHonourTheirByteOrderMark) {
    const std::string le = std::string("\x01\xFF\xFE", 3) + std::string("T\0\xE9\0", 4);
    const std::string be = std::string("\x01\xFE\xFF", 3) + std::string("\0T\0\xE9", 4);
    const std::string utf8 = std::string("\x03", 1) + "T\xC3\xA9";
    // All three encodings go into a version 2.3 tag, including mark 3 for UTF-8, which the
    // standard defines only from 2.4 on.
    for (const std::string& frame : {le, be, utf8}) {
        TID3v2 tag;
        ASSERT_TRUE(tag.ReadFromStream(MemoryByteSource(id3v2Tag(3, {{"TIT2", frame}}) + Audio)));
        EXPECT_EQ(tag.Title, "T\xC3\xA9");
    }
    // WXXX: a UTF-16 description, then a link in ISO-8859-1.
    const std::string wxxx = std::string(
                                 "\x01\xFF\xFE"
                                 "d\0\0\0",
                                 7) +
                             "http://x.example/";
    TID3v2 tag;
    ASSERT_TRUE(tag.ReadFromStream(MemoryByteSource(id3v2Tag(3, {{"WXXX", wxxx}}) + Audio)));
    // The description is "d" as 64 00 followed by the two-byte terminator 00 00. Stopping at the
    // first single zero would leave two zero bytes in front of the link.
    EXPECT_EQ(tag.Link, "http://x.example/");
}

TEST(ID3v2, DamagedTagsStopWithoutOverreading) {
    TID3v2 tag;
    std::string tooBig = id3v2Tag(3, {{"TIT2", latin1Frame("x")}});
    // Bytes 6 to 9 of the header hold the tag size. A claim of 1000000 bytes in this tiny file
    // leaves the tag recognised, but with Size 0 and no frames read.
    tooBig.replace(6, 4, syncsafe32(1000000));
    ASSERT_TRUE(tag.ReadFromStream(MemoryByteSource(tooBig)));
    EXPECT_TRUE(tag.Exists);
    EXPECT_EQ(tag.Size, 0u);
    EXPECT_EQ(tag.Title, "");

    // A frame size that runs past the tag takes what the tag holds.
    std::string overrun = id3v2Tag(3, {{"TIT2", latin1Frame("Title")}}) + Audio;
    // Offset 14 is the 10-byte tag header plus the 4-byte frame ID, so this overwrites the frame's
    // size. The value is so near the signed 32-bit limit that adding the content's offset of 20
    // would pass it.
    overrun.replace(14, 4, be32(0x7FFFFFF0));
    ASSERT_TRUE(tag.ReadFromStream(MemoryByteSource(overrun)));
    EXPECT_EQ(tag.Title, "Title");

    // Three bytes match the signature but cannot hold the 10-byte header, so here the read itself
    // fails.
    EXPECT_FALSE(tag.ReadFromStream(MemoryByteSource("ID3")));
}

}  // namespace
