/*
 * Checks what adding a picture to an MP3 file's ID3v2 tag does to the bytes on disk. Each test
 * builds a file in memory, writes it to a temporary directory, takes its frame count with
 * ID3v2FrameCount and hands that count to AddID3v2Pictures. The result is judged by parsing the
 * written file again with rawID3v2. An empty string returned means the picture was added; any
 * other text means a refusal, after which the file must be byte for byte what it was.
 */
#include "formats/id3/Id3libTags.h"

#include <gtest/gtest.h>

#include "FormatFixtures.h"
#include "TagFrames.h"
#include "formats/id3v2/Id3v2Component.h"

namespace sv::test {
namespace {

// Builds the body of an APIC frame: encoding byte 0, the NUL-terminated MIME type, picture type 3,
// the NUL-terminated description, then the image bytes.
std::string pictureFrame(const std::string& description, const std::string& data) {
    return std::string(1, '\0') + "image/jpeg" + '\0' + '\x03' + description + '\0' + data;
}

// Audio and an ID3v1 tag behind an ID3v2.3 tag with three pictures, a title,
// a comment and lyrics.
struct ThreePictureFile {
    std::string audio = mpegFrames(8) + id3v1Tag("v1 title", "v1 artist");
    // The lengths are given explicitly because two of the pictures contain NUL bytes, at which a
    // string built from a bare literal would end.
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

std::string written(const std::string& path) {
    return TempDir::read(path);
}

// The size is used as the offset of the first byte behind the tag, so it has to include the tag's
// 10-byte header.
std::string afterTag(const std::string& file) {
    return file.substr(rawID3v2(file).size);
}

TEST(Id3libPictures, AddingKeepsEveryOtherFrameAndTheID3v1Tag) {
    TempDir dir;
    const ThreePictureFile fixture;
    const std::string path = dir.write("three.mp3", fixture.bytes());
    const size_t frames = ID3v2FrameCount(path);
    EXPECT_EQ(frames, 7u);
    const std::string png = std::string("\x89PNG\r\n\x1A\n", 8) + "body";
    ASSERT_EQ(AddID3v2Pictures(path, {{"image/png", png}}, frames), "");
    const RawTag tag = rawID3v2(written(path));
    // The new picture goes behind the three stored ones, so it is found at index 3.
    ASSERT_EQ(tag.bodies("APIC").size(), 4u);
    EXPECT_NE(tag.bodies("APIC")[3].find("image/png"), std::string::npos);
    EXPECT_NE(tag.bodies("APIC")[3].find(png), std::string::npos);
    for (const char* id : {"TIT2", "COMM", "USLT", "TXXX"}) EXPECT_EQ(tag.bodies(id).size(), 1u) << id;
    // The ID3v1 tag behind the audio keeps its own texts.
    EXPECT_EQ(hashBytes(afterTag(written(path))), hashBytes(fixture.audio));

    // A file without an ID3v2 tag gets one.
    const std::string bare = dir.write("bare.mp3", mpegFrames(4));
    ASSERT_EQ(AddID3v2Pictures(bare, {{"image/jpeg", "\xFF\xD8\xFF"}}, ID3v2FrameCount(bare)), "");
    EXPECT_EQ(rawID3v2(written(bare)).bodies("APIC").size(), 1u);
    EXPECT_EQ(afterTag(written(bare)), mpegFrames(4));
}

TEST(Id3libPictures, ATagIdlibCannotReadWholeIsLeftAlone) {
    TempDir dir;
    // The size is passed apart from the content so that a case can state a wrong one: "Artist"
    // with its encoding byte takes 7 bytes, and the cases below also claim 3 and 0.
    const auto frame = [](const std::string& id, const std::string& content, uint32_t size) {
        return id + be32(size) + std::string(2, '\0') + content;
    };
    const std::string title = frame("TIT2", latin1Body("Title"), 6);
    // The 200 bytes stated here leave out the 10-byte header. The loop pads each body with zeros
    // to exactly 200, so the audio starts at offset 210.
    const std::string tagHeader = "ID3" + std::string{3, 0, 0} + syncsafe32(200);
    const struct {
        const char* name;
        std::string frames;
    } cases[] = {
        // id3lib's rewrite would drop the frames it does not know
        {"an unknown frame", title + frame("ZZZZ", "private", 7)},
        {"an ID no reader takes",
         title + frame("TpE1", latin1Body("Artist"), 7) + frame("TALB", latin1Body("Album"), 6)},
        // the engine reads what comes before it: the rest cannot be told apart
        {"an ID no reader takes, its size leading nowhere",
         title + frame("TpE1", latin1Body("Artist"), 3) + frame("TALB", latin1Body("Album"), 6)},
        {"a size of 0 before the frame's text",
         title + frame("TPE1", latin1Body("Artist"), 0) + frame("TALB", latin1Body("Album"), 6)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string body = c.frames;
        body.resize(200, '\0');
        const std::string path = dir.write("odd.mp3", tagHeader + body + mpegFrames(2));
        const std::string before = written(path);
        const size_t frames = ID3v2FrameCount(path);
        EXPECT_NE(AddID3v2Pictures(path, {{"image/jpeg", "\xFF\xD8\xFF"}}, frames), "");
        EXPECT_EQ(written(path), before);
    }
}

}  // namespace
}  // namespace sv::test
