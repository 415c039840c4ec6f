// The editor's picture changes reach the ID3v2 tag alone: id3lib adds pictures
// only where it keeps the tag whole, the engine removes them keeping every
// other frame; a refusal is a failed tag write that left the file as it was.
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

// A tag as iTunes writes it (comments with descriptions, the compilation and
// sort frames of later versions): id3lib does not know TCMP and TSO2 and would
// drop them, so it adds no picture, and says why; the engine removes a picture
// and keeps every other frame's bytes.
TEST(TagPictureWrites, PicturesOfATagId3libWouldNotKeepWhole) {
    const test::TempDir dir;
    const std::string picture = std::string("\0image/jpeg\0\x03", 13) + std::string("\0", 1) + "\xFF\xD8\xFF";
    const std::vector<std::pair<std::string, std::string>> frames = {
        {"TIT2", test::latin1Body("Title")},
        {"COMM", std::string("\0eng", 4) + "iTunNORM" + '\0' + " 00000A2F 000009C5"},
        {"TCMP", test::latin1Body("1")},
        {"APIC", picture},
        {"TSO2", test::latin1Body("Artist")},
        {"APIC", picture + "2"},
        {"ZZZZ", "private"}};
    const std::string behind = test::mpegFrames(2) + test::id3v1Tag("v1 title");
    const std::string path = dir.write("itunes.mp3", test::id3v2Tag(3, frames, 400) + behind);
    const std::string before = test::TempDir::read(path);
    TagWriteAttempt attempt(path);
    try {
        AddTagPictures(attempt, path, {{"image/jpeg", "\xFF\xD8\xFF"}});
        ADD_FAILURE() << "pictures added to a tag id3lib would not keep whole";
    } catch (const TagWriteError& error) {
        EXPECT_EQ(error.tag(), "ID3v2.3 tag");
        EXPECT_NE(error.cause().find("TCMP, TSO2, ZZZZ"), std::string::npos) << error.cause();
        EXPECT_NE(std::string(error.what()).find("the file was left unchanged"), std::string::npos);
    }
    EXPECT_EQ(test::TempDir::read(path), before);

    EXPECT_EQ(DeleteTagPicturesAt(path, {1}), 1u);
    std::vector<std::pair<std::string, std::string>> kept = frames;
    kept.erase(kept.begin() + 5);
    std::vector<std::pair<std::string, std::string>> left;
    for (const test::RawFrame& frame : test::rawID3v2(test::TempDir::read(path)).frames)
        left.emplace_back(frame.id, frame.body);
    EXPECT_EQ(left, kept);
    EXPECT_EQ(DeleteTagPictures(path), 1u);
    const std::string file = test::TempDir::read(path);
    EXPECT_TRUE(test::rawID3v2(file).bodies("APIC").empty());
    EXPECT_EQ(test::rawID3v2(file).frames.size(), frames.size() - 2);
    EXPECT_EQ(file.substr(test::rawID3v2(file).size), behind);
}

// Where the engine cannot tell the frames apart (it reads the tag in part), a
// removal is refused with the reason, and a picture frame whose content is too
// short to read is no picture: Delete All leaves its bytes.
TEST(TagPictureWrites, ARemovalKeepsWhatCannotBeRead) {
    const test::TempDir dir;
    std::string inPart = test::id3v2Tag(3, {{"TIT2", test::latin1Body("Title")},
                                            {"APIC", std::string("\0image/png\0\x03\0", 13) + "png"}}) +
                         test::mpegFrames(2);
    inPart.replace(6, 4, test::syncsafe32(100000));  // the tag claims more than the file holds
    const std::string claimed = dir.write("claimed.mp3", inPart);
    try {
        DeleteTagPictures(claimed);
        ADD_FAILURE() << "a tag read in part was written";
    } catch (const TagWriteError& error) {
        EXPECT_NE(std::string(error.what()).find("100000"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("the file was left unchanged"), std::string::npos);
    }
    EXPECT_EQ(test::TempDir::read(claimed), inPart);

    const std::string damaged = std::string("\0image/png", 10);  // ends inside its MIME type
    const std::string path =
        dir.write("damaged.mp3",
                  test::id3v2Tag(
                      3, {{"APIC", damaged}, {"APIC", std::string("\0image/png\0\x03\0", 13) + "png"}}, 200) +
                      test::mpegFrames(2));
    EXPECT_EQ(DeleteTagPictures(path), 1u);
    EXPECT_EQ(test::rawID3v2(test::TempDir::read(path)).bodies("APIC"), std::vector<std::string>{damaged});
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
