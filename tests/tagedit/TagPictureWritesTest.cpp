// The editor's picture changes reach the ID3v2 tag alone, and only through
// id3lib's guard: a tag it would not keep whole is refused as a failed tag
// write that left the file as it was.
#include "tagedit/TagPictureWrites.h"

#include <gtest/gtest.h>

#include "EveryStopOfASave.h"
#include "FormatFixtures.h"
#include "TagFrames.h"
#include "formats/dispatch/TagSave.h"
#include "formats/dispatch/TagWriteAttempt.h"

using namespace sv;

TEST(TagPictureWrites, AddAndRemoveChangeOnlyThePicturesOfTheID3v2Tag) {
    const test::TempDir dir;
    const std::string behind = test::mpegFrames(4) + test::id3v1Tag("v1 title", "v1 artist");
    const std::string path =
        dir.write("song.mp3", test::id3v2Tag(3, {{"TIT2", test::latin1Body("Title")}}, 200) + behind);
    const std::string png = std::string("\x89PNG\r\n\x1A\n", 8) + "body";
    TagWriteAttempt attempt(path);
    AddTagPictures(attempt, path, {{"image/jpeg", "\xFF\xD8\xFF"}, {"image/png", png}});
    const auto tagOf = [&] { return test::rawID3v2(test::TempDir::read(path)); };
    ASSERT_EQ(tagOf().bodies("APIC").size(), 2u);

    EXPECT_EQ(DeleteTagPicturesAt(path, {0}), 1u);
    ASSERT_EQ(tagOf().bodies("APIC").size(), 1u);
    EXPECT_NE(tagOf().bodies("APIC")[0].find(png), std::string::npos);

    EXPECT_EQ(DeleteTagPictures(path), 1u);
    EXPECT_TRUE(tagOf().bodies("APIC").empty());
    EXPECT_EQ(tagOf().bodies("TIT2").size(), 1u);
    const std::string file = test::TempDir::read(path);
    EXPECT_EQ(file.substr(tagOf().size), behind);
}

TEST(TagPictureWrites, ATagId3libWouldNotKeepWholeIsLeftAsItIs) {
    const test::TempDir dir;
    // id3lib does not know ZZZZ and would drop it from the tag it renders.
    const std::string path = dir.write(
        "odd.mp3",
        test::id3v2Tag(3, {{"TIT2", test::latin1Body("Title")}, {"ZZZZ", std::string("private", 7)}}, 200) +
            test::mpegFrames(2));
    const std::string before = test::TempDir::read(path);
    const auto refusal = [](const TagWriteError& error) {
        EXPECT_EQ(error.tag(), "ID3v2.3 tag");
        EXPECT_EQ(error.cause(), "its pictures cannot be changed safely");
        EXPECT_NE(std::string(error.what()).find("the file was left unchanged"), std::string::npos);
    };
    TagWriteAttempt attempt(path);
    try {
        AddTagPictures(attempt, path, {{"image/jpeg", "\xFF\xD8\xFF"}});
        ADD_FAILURE() << "pictures added to a tag id3lib would not keep whole";
    } catch (const TagWriteError& error) {
        refusal(error);
    }
    try {
        DeleteTagPictures(path);
        ADD_FAILURE() << "pictures removed from a tag id3lib would not keep whole";
    } catch (const TagWriteError& error) {
        refusal(error);
    }
    EXPECT_EQ(DeleteTagPicturesAt(path, {0}), std::nullopt);
    EXPECT_EQ(test::TempDir::read(path), before);
}

// The picture job's save of a row with an ID3v1 tag: the new pictures and the
// ID3v1 cells the user changed reach the file as one change, so a save stopped
// after any of its steps leaves the old file or the new one.
TEST(TagPictureWrites, PicturesAndTheChangedID3v1CellsAreOneSave) {
    const test::TempDir dir;
    const std::string original = test::id3v2Tag(3, {{"TIT2", test::latin1Body("Title")}}, 2048) +
                                 test::mpegFrames(4) + test::id3v1Tag("v1 title", "v1 artist");
    const auto save = [](const std::string& path) {
        StructTags id3v1;
        ResetTags(id3v1);
        id3v1.Title = "v1 edited";
        id3v1.Fields.reset().set(tfTitle);
        SaveFileTags(path, {.asked = TagsAsked::RowKind,
                            .kind = TagKind::ID3v1v2,
                            .id3v1 = &id3v1,
                            .addPictures = [&](TagWriteAttempt& attempt) {
                                AddTagPictures(attempt, path, {{"image/jpeg", "\xFF\xD8\xFF"}});
                            }});
    };
    test::ExpectEachStopLeavesOldOrNew(
        original, [&](const std::string& name) { return dir.write(name + ".mp3", original); }, save);
}
