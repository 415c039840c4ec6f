/*
 * Checks how pictures are read from a tag and how the picture panel words and names them. The
 * first test builds an ID3v2 tag by hand, puts it in front of MPEG frames in a temporary file and
 * reads it back with ReadTagPictures. The second calls plain text functions and touches no file,
 * so each of its lines stands alone.
 */
#include <gtest/gtest.h>

#include "TagEditorFiles.h"
#include "tagedit/TagPictures.h"

using namespace sv;

TEST(TagPictures, ReadInTagOrderWithTypeAndData) {
    const test::TagEditorFiles files;
    // Lays out an APIC frame body: encoding byte, MIME text, zero, type byte, description, zero,
    // image bytes. The zeros are built with std::string(1, '\0') because a string literal would
    // end at them.
    const auto apic = [](const std::string& mime, const std::string& description, const std::string& data) {
        return std::pair<std::string, std::string>{"APIC", std::string(1, '\0') + mime +
                                                               std::string(1, '\0') + "\x03" + description +
                                                               std::string(1, '\0') + data};
    };
    // The literal is split before "a" because a hex escape takes every hex digit that follows, so
    // "\xFFa" would be one escape.
    const std::string path =
        files.dir.write("pics.mp3", test::id3v2Tag(3, {apic("image/jpeg", "one",
                                                            "\xFF\xD8\xFF"
                                                            "a"),
                                                       apic("image/png", "two", "\x89PNG")}) +
                                        test::mpegFrames(5));
    const std::vector<TagPicture> pictures = ReadTagPictures(path);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0].mime, "image/jpeg");
    EXPECT_EQ(pictures[0].description, "one");
    EXPECT_EQ(pictures[0].data,
              "\xFF\xD8\xFF"
              "a");
    EXPECT_EQ(PictureTypeText(pictures[1].mime), "png");
    // A file without pictures and a path that does not exist both give an empty list, so callers
    // need no separate check.
    EXPECT_TRUE(ReadTagPictures(files.none).empty());
    EXPECT_TRUE(ReadTagPictures(files.dir.path().string() + "/missing.mp3").empty());
}

TEST(TagPictures, PanelTextsAndSaveNames) {
    EXPECT_EQ(FormatPictureSize("1234567"), "1 234 567");
    EXPECT_EQ(FormatPictureSize("123"), "123");
    EXPECT_EQ(FormatPictureSize("1234"), "1 234");
    // The index counts from 0 and the text from 1, so 0 of 3 reads [1/3]; with no pictures the
    // brackets go.
    EXPECT_EQ(PictureCounterText("Image", 0, 3), "Image [1/3]");
    EXPECT_EQ(PictureCounterText("Image", 0, 0), "Image");

    EXPECT_EQ(PictureFilterForType("jpeg"), 1);
    EXPECT_EQ(PictureFilterForType("image/gif"), 3);
    EXPECT_EQ(PictureFilterForType("bmp"), 2);
    EXPECT_EQ(PictureFilterForType("png"), 0);
    EXPECT_EQ(PictureSaveName("/p/cover", 1), "/p/cover.jpg");
    EXPECT_EQ(PictureSaveName("/p/cover", 3), "/p/cover.gif");
    // An index with no filter behind it adds no extension, and below an extension already typed
    // wins over the filter's.
    EXPECT_EQ(PictureSaveName("/p/cover", 5), "/p/cover");
    EXPECT_EQ(PictureSaveName("/p/cover.png", 1), "/p/cover.png");

    // A description from a file never leads out of the chosen folder.
    EXPECT_EQ(PictureProposedName("../../etc/passwd"), "_.._etc_passwd");
    // Separators become underscores and leading dots go, so nothing is left of "..".
    EXPECT_EQ(PictureProposedName(".."), "");
    EXPECT_EQ(PictureProposedName("Front: A/B"), "Front_ A_B");
}
