/*
 * Checks the scale between stars and the rating byte, the writing of ratings into MP3 and Ogg
 * files, and their display in the catalog grids. The file tests copy a fixture into a temporary
 * folder, read it, write a rating and read it again, so that the other tags can be compared with
 * those from before. A refused write throws platform::FileError and must leave the file's bytes as
 * they were.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ReadTags.h"
#include "TempTree.h"
#include "catalog/CatalogColumn.h"
#include "formats/dispatch/FileDispatch.h"
#include "formats/mpeg/MpegAudio.h"
#include "platform/SafeFile.h"
#include "player/Ratings.h"

namespace sv {
namespace {

TEST(Ratings, ScaleBothWays) {
    // The steps are 51 apart starting from 1, except the last: 205 and 51 make 256, which does not
    // fit a byte, so five stars are 255.
    const int bytes[] = {1, 52, 103, 154, 205, 255};
    for (int stars = 0; stars <= 5; ++stars) {
        EXPECT_EQ(RatingByte(stars), bytes[stars]);
        EXPECT_EQ(StarsOfRatingByte(bytes[stars]), stars);
    }
    EXPECT_EQ(StarsOfRatingByte(0), 0);
    // Bytes between the steps still give a star count: 102, one below the two-star 103, reads as
    // 2, and 128, about halfway to 154, reads as 3.
    EXPECT_EQ(StarsOfRatingByte(102), 2);
    EXPECT_EQ(StarsOfRatingByte(128), 3);
    EXPECT_EQ(RatingCellText(1), "");
    EXPECT_EQ(RatingCellText(255), "\r\n5");
    EXPECT_TRUE(CarriesRating("/a/B.MP3"));
    EXPECT_TRUE(CarriesRating("/a/b.ogg"));
    EXPECT_FALSE(CarriesRating("/a/b.wav"));
}

std::string AudioBytes(const std::string& path) {
    TMPEGaudio mpeg;
    EXPECT_TRUE(mpeg.ReadFromFile(path));
    const std::string bytes = platform::readWholeFile(path);
    // Cutting the tags off both ends lets the audio be compared even when a rewritten tag has
    // another size and shifts it.
    return bytes.substr(mpeg.AudioStart, mpeg.AudioEnd - mpeg.AudioStart);
}

TEST(Ratings, RatingAnMp3KeepsItsOtherTagsAndItsAudio) {
    TempTree tree("ratings-mp3");
    const std::string path = tree.path("song.mp3");
    std::filesystem::copy_file(std::string(SV_TEST_FIXTURES) + "/mp3/id3v2-padded-id3v1.mp3", path);
    StructTags before;
    StructHeaderInfo info;
    ReadFileInfo(path, before, info);
    const std::string audio = AudioBytes(path);

    EXPECT_EQ(WriteFileRating(path, RatingByte(5), 5), 255);
    StructTags after;
    ReadFileInfo(path, after, info);
    EXPECT_EQ(after.RatingStars, 5);
    EXPECT_EQ(after.Artist, before.Artist);
    EXPECT_EQ(after.Title, before.Title);
    EXPECT_EQ(after.Album, before.Album);
    EXPECT_EQ(after.Comment, before.Comment);
    EXPECT_EQ(AudioBytes(path), audio);

    // No stars is stored as byte 1, not 0, and must read back with an empty rating text.
    EXPECT_EQ(WriteFileRating(path, RatingByte(0), 0), 1);
    ReadFileInfo(path, after, info);
    EXPECT_EQ(after.RatingStars, 0);
    EXPECT_EQ(after.RatingText, "");
}

TEST(Ratings, RatingAnOggWritesTheCommentAndKeepsTheOthers) {
    TempTree tree("ratings-ogg");
    const std::string path = tree.path("song.ogg");
    std::filesystem::copy_file(std::string(SV_TEST_FIXTURES) + "/vorbis/tags.ogg", path);
    const auto [before, info] = test::ReadShownFile(path);
    WriteFileRating(path, RatingByte(4), 4);
    const auto [after, afterInfo] = test::ReadShownFile(path);
    EXPECT_EQ(after.RatingStars, 4);
    EXPECT_EQ(after.Artist, before.Artist);
    EXPECT_EQ(after.Title, before.Title);
    EXPECT_EQ(after.Comment, before.Comment);
    EXPECT_EQ(after.Lyrics, before.Lyrics);
    EXPECT_EQ(afterInfo.Duration, info.Duration);
}

// A rating that cannot be written says why, naming the tag, and leaves the file.
TEST(Ratings, ARefusedRatingNamesTheTag) {
    TempTree tree("ratings-refused");
    // An ID3v2.3 tag announcing an extended header whose size field holds 0.
    std::string mp3("ID3\x03\x00\x40\x00\x00\x00\x20", 10);
    // These 32 bytes are the tag body announced by the \x20 in the header, and the first four of
    // them are the extended header's size of 0.
    mp3 += std::string(32, '\0') +
           platform::readWholeFile(std::string(SV_TEST_FIXTURES) + "/mp3/id3v2-padded-id3v1.mp3");
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {tree.file("damaged.mp3", mp3),
         "ID3v2.3 tag: the extended header claims 0 bytes, fewer than its fields take; the file was left "
         "unchanged"},
        {tree.file("pcm.wav", "RIFF"), "files of this type carry no rating; the file was left unchanged"},
    };
    for (const auto& c : cases) {
        const std::string before = platform::readWholeFile(c.path);
        try {
            WriteFileRating(c.path, RatingByte(3), 3);
            ADD_FAILURE() << c.path << ": written";
        } catch (const platform::FileError& error) {
            EXPECT_EQ(error.reason(), c.reason);
        }
        EXPECT_EQ(platform::readWholeFile(c.path), before);
    }
}

TEST(Ratings, CatalogCellsAndPictures) {
    platform::StringGrid view(CatalogMasterColumnCount, 4);
    platform::StringGrid master(CatalogMasterColumnCount, 9);
    view.setCell(ccMasterRow, 2, "7");
    // View row 2 stands for master row 7, so the flag sends the rating there; with false, further
    // down, the same row number is used in both grids.
    SetCatalogRating(view, master, 2, true, 255);
    EXPECT_EQ(view.cell(ccRating, 2), "\r\n5");
    EXPECT_EQ(master.cell(ccRating, 7), "\r\n5");
    EXPECT_EQ(master.cell(ccRating, 2), "");
    SetCatalogRating(view, master, 1, false, 103);
    EXPECT_EQ(master.cell(ccRating, 1), "\r\n2");
    // Text that is no rating must leave the row's picture as it is.
    view.setCell(ccRating, 3, "x");
    view.setObject(ccRating, 3, 9);
    RefreshRatingColumn(view);
    // Pictures start at one star, so two stars are the first picture plus 1 and five stars plus 4.
    EXPECT_EQ(view.object(ccRating, 1), FirstRatingPicture + 1);
    EXPECT_EQ(view.object(ccRating, 2), FirstRatingPicture + 4);
    EXPECT_EQ(view.object(ccRating, 3), 9);
    // Byte 1 means no stars, so the refresh has to take away the five-star picture set before.
    SetCatalogRating(view, master, 2, true, 1);
    RefreshRatingColumn(view);
    EXPECT_EQ(view.object(ccRating, 2), platform::kNoGridObject);
}

}  // namespace
}  // namespace sv
