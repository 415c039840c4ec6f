/*
 * Writes small MP3 files to a temporary directory, changes their ID3v2 tags through id3lib, and
 * checks the raw bytes afterwards. A separate parser, rawID3v2, supplies the frames a tag holds
 * before the change and the bodies found after it. The writers are given that frame list or count,
 * and refuse to touch the file when id3lib does not see the same frames. It must therefore be
 * taken from the file's current state before each call. Whatever follows the tag has to survive
 * byte for byte.
 */
#include "formats/mpeg/Id3libTags.h"

#include <gtest/gtest.h>

#include "FormatFixtures.h"
#include "TagFrames.h"
#include "platform/SafeFile.h"

namespace sv::test {
namespace {

// Body of an ID3v2.3 picture frame: encoding byte 0 for Latin-1, the MIME type with its
// terminator, picture type 3, the terminated description, then the raw image. Starting from a
// std::string lets the zero bytes be appended as characters.
std::string pictureFrame(const std::string& description, const std::string& data) {
    return std::string(1, '\0') + "image/jpeg" + '\0' + '\x03' + description + '\0' + data;
}

// Audio and an ID3v1 tag behind an ID3v2.3 tag with three pictures, a title,
// a comment and lyrics: what the text-frame rewrite is for.
struct ThreePictureFile {
    // The ID3v1 tag counts as part of the audio here, so comparing what follows the ID3v2 tag also
    // proves that its old texts stay.
    std::string audio = mpegFrames(8) + id3v1Tag("v1 title", "v1 artist");
    // Explicit lengths keep the zero bytes inside the strings. The sizes 3, 4 and 5 tell the
    // pictures apart, and the trailing zeros would expose a writer that trims image data.
    std::string pictures[3] = {std::string("\xFF\xD8\x01", 3), std::string("\xFF\xD8\x02\x00", 4),
                               std::string("\xFF\xD8\x03\x00\x00", 5)};
    std::string bytes() const {
        return id3v2Tag(3,
                        {{"TIT2", latin1Body("Old title")},
                         {"APIC", pictureFrame("front", pictures[0])},
                         {"COMM", std::string("\0eng", 4) + "desc" + '\0' + "Old comment"},
                         {"APIC", pictureFrame("back", pictures[1])},
                         {"USLT", std::string("\0eng", 4) + '\0' + "Old lyrics"},
                         {"APIC", pictureFrame("", pictures[2])},
                         {"TXXX", latin1Body(std::string("key\0value", 9))}},
                        600) +
               audio;
    }
};

// Pictures and PictureDescs are parallel lists, one CRLF-separated line per APIC frame in tag
// order. The sizes 3, 4 and 5 match the fixture's images, so a test using another file has to
// adjust Pictures. Lyrics is left unset.
StructTags tagsForThreePictures() {
    StructTags tags;
    tags.Title = "New title";
    tags.Artist = "Artist";
    tags.Album = "Album";
    tags.Year = "2004";
    tags.Track = "7/12";
    tags.Genre = "Rock";
    tags.Comment = "New comment";
    tags.URL = "http://example.org/";
    tags.Pictures = "jpeg, 3 bytes\r\njpeg, 4 bytes\r\njpeg, 5 bytes";
    tags.PictureDescs = "one\r\ntwo\r\nthree";
    return tags;
}

// Drops trailing zero bytes so that a text compares equal with or without a terminator. In
// little-endian UTF-16 this can also remove the high byte of a last ASCII character, so such an
// expected value must go through here too.
std::string textOf(const std::string& body) {
    std::string text = body;
    while (!text.empty() && text.back() == '\0') text.pop_back();
    return text;
}

std::string written(const std::string& path) {
    return TempDir::read(path);
}

// The IDs of the frames the file's ID3v2 tag holds, as the ID3 engine reads them.
std::vector<std::string> framesOf(const std::string& file) {
    std::vector<std::string> ids;
    // Repeated IDs stay in the list: the three-picture file gives seven entries, three of them
    // APIC.
    for (const RawFrame& frame : rawID3v2(file).frames) ids.push_back(frame.id);
    return ids;
}

std::string afterTag(const std::string& file) {
    // The size is used as an offset from the start of the file, so it has to cover the tag's
    // header and padding.
    return file.substr(rawID3v2(file).size);
}

TEST(Id3libTags, SetsTextFramesKeepsPicturesAndOtherFramesAndTheAudio) {
    TempDir dir;
    const ThreePictureFile fixture;
    const std::string path = dir.write("three.mp3", fixture.bytes());

    EXPECT_TRUE(WriteID3v2TextFrames(path, tagsForThreePictures(), framesOf(fixture.bytes())));

    const std::string file = written(path);
    // This includes the ID3v1 tag, whose title stays "v1 title" although the ID3v2 title changes.
    EXPECT_EQ(hashBytes(afterTag(file)), hashBytes(fixture.audio));
    const RawTag tag = rawID3v2(file);
    ASSERT_EQ(tag.version, 3);
    const std::pair<std::string, std::string> texts[] = {
        {"TIT2", "New title"},
        {"TPE1", "Artist"},
        {"TALB", "Album"},
        {"TYER", "2004"},
        {"TRCK", "7/12"},
        {"TCON", "Rock"},
        {"TXXX", std::string("key\0value", 9)},
    };
    for (const auto& [id, text] : texts) {
        // Exactly one body means the old frame was replaced, not joined by a second. TXXX is not
        // among the edited texts and must come through with its inner zero byte.
        ASSERT_EQ(tag.bodies(id).size(), 1u) << id;
        EXPECT_EQ(textOf(tag.bodies(id)[0]), textOf(latin1Body(text))) << id;
    }
    ASSERT_EQ(tag.bodies("COMM").size(), 1u);
    // Only the comment's text changes; the language "eng" and the description "desc" come from the
    // old frame.
    EXPECT_EQ(textOf(tag.bodies("COMM")[0]), std::string("\0eng", 4) + "desc" + '\0' + "New comment");
    ASSERT_EQ(tag.bodies("WXXX").size(), 1u);
    EXPECT_NE(tag.bodies("WXXX")[0].find("http://example.org/"), std::string::npos);

    const std::vector<std::string> pictures = tag.bodies("APIC");
    ASSERT_EQ(pictures.size(), 3u);
    const char* descriptions[] = {"one", "two", "three"};
    // Whole bodies are compared, so the MIME type, picture type and image bytes must be unchanged,
    // and each new description must land on the picture at the same position. The third picture
    // had an empty description and gains one.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(pictures[i], pictureFrame(descriptions[i], fixture.pictures[i])) << i;
}

TEST(Id3libTags, TextOutsideLatin1IsLittleEndianUtf16WithItsByteOrderMark) {
    TempDir dir;
    const std::string path = dir.write("three.mp3", ThreePictureFile().bytes());
    StructTags tags = tagsForThreePictures();
    // The first two accented letters would fit Latin-1 but the euro sign does not, so the whole
    // title has to switch to UTF-16.
    tags.Title = "Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC";  // "Grüß €"
    tags.Comment = "\xD0\x96";                       // a Cyrillic letter
    // Only the middle description needs UTF-16, which is why the picture at index 1 is examined
    // below.
    tags.PictureDescs = "one\r\n\xE6\x97\xA5\r\nthree";

    EXPECT_TRUE(WriteID3v2TextFrames(path, tags, framesOf(written(path))));

    const RawTag tag = rawID3v2(written(path));
    EXPECT_EQ(textOf(tag.bodies("TIT2").at(0)), textOf(utf16Body(u"Gr\u00FC\u00DF \u20AC")));
    // The description keeps its text but moves into the frame's one encoding.
    const std::string comment = tag.bodies("COMM").at(0);
    // The literal is split because "e" is a hex digit and would otherwise be taken into the \x01
    // escape.
    EXPECT_EQ(comment.substr(0, 4), std::string("\x01"
                                                "eng"));
    // substr(1) drops the encoding byte that utf16Body puts first, since a COMM frame has one such
    // byte for both texts. Two zero bytes end the UTF-16 description.
    EXPECT_EQ(comment.substr(4),
              utf16Body(u"desc").substr(1) + std::string(2, '\0') + utf16Body(u"\u0416").substr(1));
    const std::string picture = tag.bodies("APIC").at(1);
    EXPECT_EQ(picture[0], '\x01');
    EXPECT_NE(picture.find(utf16Body(u"\u65E5").substr(1) + std::string(2, '\0')), std::string::npos);
    // Latin-1 texts stay in encoding 0.
    EXPECT_EQ(tag.bodies("TALB").at(0)[0], '\0');
}

TEST(Id3libTags, ADescriptionInUtf16KeepsItsText) {
    TempDir dir;
    // Holds the encoding byte, the UTF-16 text and its two-byte terminator. The frame below cuts
    // it after the first byte, because COMM puts the language between encoding and description.
    const std::string description = utf16Body(u"d\u00E9sc\u0101") + std::string(2, '\0');
    const std::string path =
        dir.write("utf16.mp3", id3v2Tag(3,
                                        {{"COMM", description.substr(0, 1) + "eng" + description.substr(1) +
                                                      utf16Body(u"x").substr(1)},
                                         {"APIC", pictureFrame("a",
                                                               "\xFF\xD8"
                                                               "1")},
                                         {"APIC", pictureFrame("b",
                                                               "\xFF\xD8"
                                                               "2")}},
                                        200) +
                                   mpegFrames(2));
    StructTags tags = tagsForThreePictures();
    // Both images here are 3 bytes long, and the file has two instead of three. PictureDescs still
    // lists three lines, and the write is expected to succeed all the same.
    tags.Pictures = "jpeg, 3 bytes\r\njpeg, 3 bytes";

    EXPECT_TRUE(WriteID3v2TextFrames(path, tags, framesOf(written(path))));

    // "New comment" would fit Latin-1, but the kept description does not, and the frame has a
    // single encoding. The new text is therefore written as UTF-16 as well.
    EXPECT_EQ(rawID3v2(written(path)).bodies("COMM").at(0), std::string("\x01"
                                                                        "eng") +
                                                                description.substr(1) +
                                                                utf16Body(u"New comment").substr(1));
}

TEST(Id3libTags, EmptyTextsRemoveTheirFramesAndADateKeepsItsYear) {
    TempDir dir;
    const std::string path = dir.write("three.mp3", ThreePictureFile().bytes());
    StructTags tags = tagsForThreePictures();
    tags.Lyrics.clear();
    tags.Comment.clear();
    // TYER holds a four-digit year, so the month is cut off and "2004" is stored.
    tags.Year = "2004-05";

    EXPECT_TRUE(WriteID3v2TextFrames(path, tags, framesOf(written(path))));

    const RawTag tag = rawID3v2(written(path));
    EXPECT_TRUE(tag.bodies("USLT").empty());
    EXPECT_TRUE(tag.bodies("COMM").empty());
    EXPECT_TRUE(tag.bodies("TCOP").empty());
    EXPECT_EQ(textOf(tag.bodies("TYER").at(0)), latin1Body("2004"));
}

TEST(Id3libTags, LyricsAreSetOrAdded) {
    TempDir dir;
    const std::string withLyrics = dir.write("lyrics.mp3", ThreePictureFile().bytes());
    StructTags tags = tagsForThreePictures();
    tags.Lyrics = "Line one\r\nLine two";
    EXPECT_TRUE(WriteID3v2TextFrames(withLyrics, tags, framesOf(written(withLyrics))));
    // The old lyrics frame is replaced, so the count stays at one.
    ASSERT_EQ(rawID3v2(written(withLyrics)).bodies("USLT").size(), 1u);
    EXPECT_NE(rawID3v2(written(withLyrics)).bodies("USLT")[0].find("Line one\r\nLine two"),
              std::string::npos);

    const std::string noTag = dir.write("plain.mp3", mpegFrames(4));
    // The plain file holds no pictures, so the picture list must be empty to agree with it.
    tags.Pictures.clear();
    // An empty frame list is the right expectation for a file without a tag; the write then puts a
    // new tag in front of the audio.
    EXPECT_TRUE(WriteID3v2TextFrames(noTag, tags, {}));
    const std::string file = written(noTag);
    EXPECT_EQ(afterTag(file), mpegFrames(4));
    ASSERT_EQ(rawID3v2(file).bodies("USLT").size(), 1u);
    // There is no old frame to take a language from, so the new one gets "XXX", with encoding byte
    // 0.
    EXPECT_EQ(rawID3v2(file).bodies("USLT")[0].substr(0, 4), std::string("\0XXX", 4));
    EXPECT_EQ(textOf(rawID3v2(file).bodies("TIT2").at(0)), latin1Body("New title"));
}

TEST(Id3libTags, AYearItCannotKeepRaisesAndATagItCannotReadWholeIsLeftAlone) {
    TempDir dir;
    const std::string original = ThreePictureFile().bytes();
    const std::string path = dir.write("three.mp3", original);

    StructTags noYear = tagsForThreePictures();
    // No year can be taken from this text, which raises an error, whereas a frame mismatch only
    // returns false.
    noYear.Year = "sometime";
    try {
        WriteID3v2TextFrames(path, noYear, framesOf(original));
        ADD_FAILURE() << "no error";
    } catch (const platform::FileError& error) {
        EXPECT_EQ(error.path(), path);
    }
    std::vector<std::string> oneMorePicture = framesOf(original);
    // Eight expected frames against the seven in the file. The tags themselves are valid, so the
    // mismatch alone causes the refusal.
    oneMorePicture.push_back("APIC");
    EXPECT_FALSE(WriteID3v2TextFrames(path, tagsForThreePictures(), oneMorePicture));
    // Covers both attempts above: neither the raised error nor the refusal may have changed a
    // byte.
    EXPECT_EQ(written(path), original);

    // A frame id3lib cannot parse ends its reading of the tag: the pictures after it would be lost.
    const std::string broken = dir.write("broken.mp3", id3v2Tag(3,
                                                                {{"TIT2",
                                                                  "\x01"
                                                                  "x"},
                                                                 {"APIC", pictureFrame("a",
                                                                                       "\xFF\xD8"
                                                                                       "1")}},
                                                                100) +
                                                           mpegFrames(2));
    const std::string brokenBytes = written(broken);
    // rawID3v2 still lists the picture behind the bad title frame, so the expected list is longer
    // than what id3lib reads and the write is refused.
    EXPECT_FALSE(WriteID3v2TextFrames(broken, tagsForThreePictures(), framesOf(brokenBytes)));
    EXPECT_EQ(written(broken), brokenBytes);

    // Frames id3lib does not know are dropped when it parses the tag.
    const std::string unknown = dir.write("unknown.mp3", TempDir::read(SV_TEST_FIXTURES "/mp3/id3lib-drops-unknown-frames.mp3"));
    const std::string unknownBytes = written(unknown);
    EXPECT_FALSE(WriteID3v2TextFrames(unknown, tagsForThreePictures(), framesOf(unknownBytes)));
    EXPECT_EQ(written(unknown), unknownBytes);

    EXPECT_THROW(WriteID3v2TextFrames((dir.path() / "missing.mp3").string(), noYear, {}), platform::FileError);
}

TEST(Id3libPictures, AddingAndDeletingKeepEveryOtherFrameAndTheID3v1Tag) {
    TempDir dir;
    const ThreePictureFile fixture;
    const std::string path = dir.write("three.mp3", fixture.bytes());
    const size_t frames = ID3v2FrameCount(path);
    // TIT2, COMM, USLT and TXXX once each, plus three APIC.
    EXPECT_EQ(frames, 7u);
    const std::string png = std::string("\x89PNG\r\n\x1A\n", 8) + "body";
    ASSERT_TRUE(AddID3v2Pictures(path, {{"image/png", png}}, frames));
    RawTag tag = rawID3v2(written(path));
    ASSERT_EQ(tag.bodies("APIC").size(), 4u);
    // The added picture comes last, after the three already there.
    EXPECT_NE(tag.bodies("APIC")[3].find("image/png"), std::string::npos);
    EXPECT_NE(tag.bodies("APIC")[3].find(png), std::string::npos);
    for (const char* id : {"TIT2", "COMM", "USLT", "TXXX"}) EXPECT_EQ(tag.bodies(id).size(), 1u) << id;
    EXPECT_EQ(hashBytes(afterTag(written(path))), hashBytes(fixture.audio));

    // The count is taken again because the added picture raised it from 7 to 8; the earlier value
    // no longer matches the file. The result is the number of pictures removed.
    EXPECT_EQ(DeleteID3v2Pictures(path, ID3v2FrameCount(path)), 4u);
    tag = rawID3v2(written(path));
    EXPECT_TRUE(tag.bodies("APIC").empty());
    for (const char* id : {"TIT2", "COMM", "USLT", "TXXX"}) EXPECT_EQ(tag.bodies(id).size(), 1u) << id;
    // The ID3v1 tag behind the audio keeps its own texts.
    EXPECT_EQ(hashBytes(afterTag(written(path))), hashBytes(fixture.audio));

    // A file without an ID3v2 tag gets one.
    const std::string bare = dir.write("bare.mp3", mpegFrames(4));
    ASSERT_TRUE(AddID3v2Pictures(bare, {{"image/jpeg", "\xFF\xD8\xFF"}}, ID3v2FrameCount(bare)));
    EXPECT_EQ(rawID3v2(written(bare)).bodies("APIC").size(), 1u);
    EXPECT_EQ(afterTag(written(bare)), mpegFrames(4));
}

TEST(Id3libPictures, ATagIdlibCannotReadWholeIsLeftAlone) {
    TempDir dir;
    // A frame id3lib does not know would be dropped by its rewrite.
    const std::string path = dir.write(
        "odd.mp3", id3v2Tag(3, {{"TIT2", latin1Body("Title")}, {"ZZZZ", std::string("private", 7)}}, 200) +
                       mpegFrames(2));
    const std::string before = written(path);
    const size_t frames = ID3v2FrameCount(path);
    // The raw count includes the ZZZZ frame that id3lib does not keep, and this difference is what
    // stops both calls below.
    ASSERT_EQ(frames, 2u);
    EXPECT_FALSE(AddID3v2Pictures(path, {{"image/jpeg", "\xFF\xD8\xFF"}}, frames));
    // nullopt means the deletion was refused, which differs from a count of 0 for a tag that
    // simply has no pictures.
    EXPECT_EQ(DeleteID3v2Pictures(path, frames), std::nullopt);
    EXPECT_EQ(written(path), before);
}

}  // namespace
}  // namespace sv::test
