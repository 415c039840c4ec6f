// Picture files recognised by their bytes, and results written back to catalog rows.
#include <gtest/gtest.h>

#include "FormatFixtures.h"
#include "catalog/CatalogColumn.h"
#include "tagedit/CatalogLink.h"
#include "tagedit/PictureFiles.h"

using namespace sv;

TEST(PictureFiles, SignaturesDecideTheMimeType) {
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
    EXPECT_FALSE(ReadPictureFile(dir.write("b.jpg", "plain text")));
    EXPECT_FALSE(ReadPictureFile(dir.write("c.jpg", "")));
    EXPECT_FALSE(ReadPictureFile(dir.path().string() + "/missing.jpg"));
    EXPECT_FALSE(ReadPictureFile(dir.path().string()));
    EXPECT_FALSE(ReadPictureFile(
        dir.write("big.jpg", std::string("\xFF\xD8\xFF", 3) + std::string(MaxPictureBytes, 'x'))));
}

TEST(CatalogLink, RowNumbersAndMasterRows) {
    platform::StringGrid view(CatalogMasterColumnCount, 4), master(CatalogMasterColumnCount, 6);
    for (const char* text : {"", "-1", "-2", "0", "4", "x", "2x"})
        EXPECT_FALSE(LinkedCatalogRow(text, view)) << text;
    EXPECT_EQ(LinkedCatalogRow("3", view), 3);

    SetLinkedCatalogCell(view, master, 2, ccImage, "jpeg", false);
    EXPECT_EQ(view.cell(ccImage, 2), "jpeg");
    EXPECT_EQ(master.cell(ccImage, 2), "jpeg");

    view.setCell(ccMasterRow, 1, "5");
    SetLinkedCatalogCell(view, master, 1, ccImage, "png", true);
    EXPECT_EQ(master.cell(ccImage, 5), "png");
    EXPECT_EQ(master.cell(ccImage, 1), "");
    view.setCell(ccMasterRow, 3, "-1");
    SetLinkedCatalogCell(view, master, 3, ccImage, "gif", true);
    EXPECT_EQ(view.cell(ccImage, 3), "gif");
    EXPECT_EQ(master.cell(ccImage, 3), "");
}
