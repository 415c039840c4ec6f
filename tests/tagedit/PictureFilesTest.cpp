// Picture files recognised by their bytes.
#include <gtest/gtest.h>

#include "FormatFixtures.h"
#include "tagedit/PictureFiles.h"

using namespace sv;

TEST(PictureFiles, SignaturesDecideTheMimeType) {
    // Explicit lengths keep a zero byte inside a signature. "RIFF" alone is not enough: the WEBP
    // mark after the size must follow, so the WAVE header gives no type.
    const std::pair<std::string, std::string> cases[] = {
        {std::string("\xFF\xD8\xFF\xE1", 4), "image/jpeg"},
        {std::string("\x89PNG\r\n\x1A\n", 8), "image/png"},
        {"GIF89a..", "image/gif"},
        {"BM......", "image/bmp"},
        {"RIFF....WEBPVP8 ", "image/webp"},
        {"RIFF....WAVEfmt ", ""},
        {std::string("II*\0", 4), "image/tiff"},
        {"hello", ""},
        {"", ""},
    };
    for (const auto& [head, mime] : cases) EXPECT_EQ(PictureMimeType(head), mime) << head;
    EXPECT_EQ(PictureSummaryLine("image/png", 812, "bytes"), "png, 812 bytes");
}

TEST(PictureFiles, OnlyImagesWithinTheSizeCapAreRead) {
    const test::TempDir dir;
    const std::string gif = dir.write("a.bmp", "GIF87a-data");
    const std::optional<PictureFile> picture = ReadPictureFile(gif);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->mime, "image/gif");  // the bytes, not the name
    EXPECT_EQ(picture->data, "GIF87a-data");
    // The name promises a JPEG, but the content has no known signature, so nothing is returned. An
    // empty file, a missing one and a folder end the same way, without an exception.
    EXPECT_FALSE(ReadPictureFile(dir.write("b.jpg", "plain text")));
    EXPECT_FALSE(ReadPictureFile(dir.write("c.jpg", "")));
    EXPECT_FALSE(ReadPictureFile(dir.path().string() + "/missing.jpg"));
    EXPECT_FALSE(ReadPictureFile(dir.path().string()));
    // The JPEG signature is valid and the filler alone reaches the cap, so the file is 3 bytes
    // over and only its size can rule it out.
    EXPECT_FALSE(ReadPictureFile(
        dir.write("big.jpg", std::string("\xFF\xD8\xFF", 3) + std::string(MaxPictureBytes, 'x'))));
}
