// Applying File Name to Tag's cells: each file keeps what the window does not
// hold, the audio stays as it was, and the catalog learns what was written.
#include <gtest/gtest.h>

#include "EveryFormatFiles.h"
#include "EveryStopOfASave.h"
#include "FakeJobViews.h"
#include "HeldTagFile.h"
#include "JobFiles.h"
#include "ReadTags.h"
#include "catalog/CatalogColumn.h"
#include "catalog/CatalogState.h"
#include "formats/dispatch/FileDispatch.h"
#include "platform/SafeFile.h"
#include "rename/FileNameToTagJob.h"
#include "rename/FileNameToTagRows.h"

namespace sv {
namespace {

void GiveLyrics(const std::string& path, const std::string& lyrics) {
    StructTags tags = test::ReadTags(path, irmID3v2);
    tags.Lyrics = lyrics;
    tags.RatingText = "-1";
    WriteFileTags(path, twkNative, false, tags);
}

// The MPEG frames between the ID3v2 and ID3v1 tags; for FLAC and Ogg what AudioOf takes.
std::string Audio(const std::string& path) {
    const std::string file = test::ReadBytes(path);
    if (!path.ends_with(".mp3"))
        return test::AudioOf(LowerCaseExtension(path), file, {});
    const size_t start = file.starts_with("ID3")
                             ? 10 + ((size_t(file[6] & 0x7F) << 21) | (size_t(file[7] & 0x7F) << 14) |
                                     (size_t(file[8] & 0x7F) << 7) | size_t(file[9] & 0x7F))
                             : 0;
    const size_t end = file.compare(file.size() - 128, 3, "TAG") == 0 ? file.size() - 128 : file.size();
    return file.substr(start, end - start);
}

class ApplyTags : public testing::Test {
  protected:
    // Lists the file with its new tags: the ID3v2 artist and the ID3v1 artist given.
    int list(const std::string& path, const std::string& artist2, const std::string& artist1,
             const std::string& catalogRow = {}) {
        const int row = sg1.cellView(ftName, 1).empty() ? 1 : sg1.rowCount();
        sg1.setRowCount(row + 1);
        sg2.setRowCount(row + 1);
        const std::string folder = path.substr(0, path.rfind('/') + 1);
        const std::string name = path.substr(folder.size());
        sg1.setCell(ftPath, row, folder);
        sg1.setCell(ftName, row, name);
        sg1.setCell(ftCatalogRow, row, catalogRow);
        sg1.setCell(2, row, artist1);
        sg1.setCell(3, row, "V1 Title");
        sg2.setCell(0, row, name);
        sg2.setCell(1, row, artist2);
        sg2.setCell(2, row, "Parsed Title");
        sg2.setCell(8, row, "Composer");
        return row;
    }
    // A catalog row of the file with old tags.
    int catalogRow(const std::string& path) {
        const int row = view.cellView(ccFileName, 1).empty() ? 1 : view.rowCount();
        view.setRowCount(row + 1);
        master.setRowCount(row + 1);
        const std::string folder = path.substr(0, path.rfind('/') + 1);
        view.setCell(ccFilePath, row, folder);
        view.setCell(ccFileName, row, path.substr(folder.size()));
        view.setCell(ccArtist, row, "Old");
        view.setCell(ccLyrics, row, "Catalog lyrics");
        return row;
    }
    TagWriteFailures apply(bool v1, bool v2) {
        CatalogSaved = true;
        const FileNameTagsJob job{&sg1, &sg2, v1, v2, true, &view, &master, false};
        return ApplyFileNameTags(job, steps);
    }

    test::ScratchFolder folder;
    platform::StringGrid sg1{FNameTagV1ColumnCount, 2};
    platform::StringGrid sg2{FNameTagV2ColumnCount, 2};
    platform::StringGrid view{CatalogMasterColumnCount, 2};
    platform::StringGrid master{CatalogMasterColumnCount, 2};
    test::FakeJobView steps;
};

TEST_F(ApplyTags, EachFileKeepsItsLyricsPicturesRatingAndAudio) {
    const std::string png = "\x89PNG-picture-bytes";
    const std::string mp3 =
        folder.write("a.mp3", test::id3v2Tag(3, {{"TIT2", std::string("\0Old", 4)},
                                                 {"USLT", std::string("\0eng\0Own words", 14)},
                                                 {"APIC", std::string("\0image/png\0\x03"
                                                                      "front\0",
                                                                      18) +
                                                              png}}) +
                                  test::mpegFrames(20));
    const std::string bare = folder.write("b.mp3", test::mpegFrames(20));
    const std::string flac = folder.write("c.flac", test::readFile(test::fixturePath("picture.flac")));
    const std::string ogg = folder.write("d.ogg", test::readFile(test::fixturePath("tags.ogg")));
    GiveLyrics(flac, "Flac words");
    GiveLyrics(ogg, "Ogg words");
    std::map<std::string, size_t> audio;
    for (const std::string& path : {mp3, bare, flac, ogg})
        audio[path] = std::hash<std::string>{}(Audio(path));
    const StructTags oggBefore = test::ReadTags(ogg, irmID3v2);

    for (const std::string& path : {mp3, bare, flac, ogg}) list(path, "New Artist", "V1 Artist");
    EXPECT_TRUE(apply(true, true).empty());
    EXPECT_FALSE(test::ID3ComponentsHoldAFile()) << "the job lets go of the last file it wrote";

    const StructTags a = test::ReadTags(mp3, irmID3v2);
    EXPECT_EQ(a.Artist, "New Artist");
    EXPECT_EQ(a.Title, "Parsed Title");
    EXPECT_EQ(a.Composer, "Composer");
    EXPECT_EQ(a.Lyrics, "Own words");
    EXPECT_EQ(a.PictureDescs, "front");
    EXPECT_EQ(test::ReadTags(mp3, irmID3v1).Artist, "V1 Artist");
    const StructTags b = test::ReadTags(bare, irmID3v2);
    EXPECT_EQ(b.Artist, "New Artist");
    EXPECT_EQ(b.Lyrics, "");
    EXPECT_EQ(b.Pictures, "");
    const StructTags c = test::ReadTags(flac, irmID3v2);
    EXPECT_EQ(c.Artist, "New Artist");
    EXPECT_EQ(c.Lyrics, "Flac words");
    EXPECT_NE(test::ReadBytes(flac).find("image/png"), std::string::npos);
    const StructTags d = test::ReadTags(ogg, irmID3v2);
    EXPECT_EQ(d.Artist, "New Artist");
    EXPECT_EQ(d.Lyrics, "Ogg words");
    EXPECT_EQ(d.RatingText, oggBefore.RatingText);
    EXPECT_FALSE(d.RatingText.empty());
    // No ID3v1 tag goes into FLAC or Ogg files.
    for (const std::string& path : {flac, ogg}) {
        const std::string bytes = test::ReadBytes(path);
        EXPECT_NE(bytes.compare(bytes.size() - 128, 3, "TAG"), 0) << path;
    }
    for (const std::string& path : {mp3, bare, flac, ogg})
        EXPECT_EQ(std::hash<std::string>{}(Audio(path)), audio[path]) << path;
}

// A True Audio file read from its APE tag takes the texts there: no ID3v2 tag
// goes in front of its stream, and the APE items the window does not hold stay.
TEST_F(ApplyTags, AnApeTaggedTrueAudioFileKeepsToItsApeTag) {
    const std::string stream = test::readFile(std::string(SV_TEST_FIXTURES) + "/ffmpeg-mpcenc/mono.tta");
    const std::string tta =
        folder.write("e.tta", stream + test::apeTag({{"Title", "Old"}, {"Lyrics", "Ape words"}}));
    list(tta, "New Artist", "V1 Artist");
    EXPECT_TRUE(apply(false, true).empty());
    EXPECT_TRUE(test::ReadBytes(tta).starts_with(stream)) << "a tag went in front of the stream";
    const StructTags e = test::ReadTags(tta, irmID3v2);
    EXPECT_EQ(e.TagKind, TagKind::APE);
    EXPECT_EQ(e.Artist, "New Artist");
    EXPECT_EQ(e.Title, "Parsed Title");
    EXPECT_EQ(e.Lyrics, "Ape words");
}

// The catalog row shows each field as its read of both tags would: the
// ID3v2 value, unless it is a cut of the ID3v1 one.
TEST_F(ApplyTags, CatalogRowsShowBothTagsAsTheReadAndTheMarkFollowsTheWrite) {
    const std::string one = folder.write("one.mp3", test::mpegFrames(10));
    const std::string two = folder.write("two.mp3", test::mpegFrames(10), "locked");
    const std::string gone = folder.folder() + "gone.mp3";
    const int row1 = catalogRow(one);
    const int row2 = catalogRow(two);
    const int row3 = catalogRow(gone);
    list(one, "Band", "The Band", std::to_string(row1));
    list(two, "Longer Band", "Band", std::to_string(row2));
    list(gone, "Gone", "Gone", std::to_string(row3));
    // A row whose number now names another file is not written back.
    list(folder.write("moved.mp3", test::mpegFrames(10)), "Moved", "Moved", std::to_string(row1));
    test::UnwritableFile locked(two);
    if (!locked.ok())
        GTEST_SKIP() << "the file system cannot make a file unwritable";

    const TagWriteFailures failures = apply(true, true);
    ASSERT_EQ(failures.files.size(), 1u);
    EXPECT_EQ(failures.files[0].path, two);
    EXPECT_FALSE(failures.files[0].reason.empty());
    EXPECT_EQ(view.cell(ccArtist, row1), "Band") << "a longer ID3v1 text of its own does not win";
    EXPECT_EQ(view.cell(ccTitle, row1), "Parsed Title");
    EXPECT_EQ(view.cell(ccComposer, row1), "Composer");
    EXPECT_EQ(view.cell(ccLyrics, row1), "Catalog lyrics");
    EXPECT_EQ(view.cell(ccChanged, row1), "");
    EXPECT_EQ(master.cell(ccArtist, row1), "Band");
    EXPECT_EQ(master.cell(ccFileName, row1), "one.mp3");
    // The file that took nothing keeps its catalog row as it holds it.
    EXPECT_EQ(view.cell(ccArtist, row2), "Old");
    EXPECT_EQ(view.cell(ccChanged, row2), "");
    EXPECT_EQ(master.cell(ccChanged, row2), "");
    EXPECT_EQ(view.cell(ccArtist, row3), "Old");
    EXPECT_FALSE(CatalogSaved);
}

TEST_F(ApplyTags, WithoutSaveOptionsOnlyTheCatalogChangesAndIsMarked) {
    const std::string path = folder.write("one.mp3", test::mpegFrames(10));
    const std::string bytes = test::ReadBytes(path);
    const int row = catalogRow(path);
    list(path, "Band", "", std::to_string(row));
    list(folder.write("free.mp3", test::mpegFrames(10)), "Band", "");
    EXPECT_TRUE(apply(false, false).empty());
    EXPECT_EQ(test::ReadBytes(path), bytes);
    EXPECT_EQ(view.cell(ccArtist, row), "Band");
    EXPECT_EQ(view.cell(ccChanged, row), "+");
    EXPECT_EQ(master.cell(ccChanged, row), "+");
    EXPECT_EQ(view.rowCount(), 2);
}

TEST_F(ApplyTags, CancelStopsAfterTheRowInHand) {
    const std::string first = folder.write("1.mp3", test::mpegFrames(10));
    const std::string second = folder.write("2.mp3", test::mpegFrames(10));
    list(first, "Band", "");
    list(second, "Band", "");
    steps.cancelAtStep = 1;
    apply(false, true);
    EXPECT_EQ(test::ReadTags(first, irmID3v2).Artist, "Band");
    EXPECT_EQ(test::ReadTags(second, irmID3v2).Artist, "");
}

// A row's two tags reach its file as one change, whether the ID3v2 tag grows
// past its padding or both fit where they are: stopped after any step of its
// writes, the file is the old one or the new one, never a new ID3v2 tag beside
// the old ID3v1 tag.
TEST(ApplyTagsStopped, EachFileIsLeftOldOrNew) {
    using namespace std::string_literals;
    const std::string original =
        test::id3v2Tag(3, {{"TIT2", "\0Old"s}}, 1024) + test::mpegFrames(20) + test::id3v1Tag("Old", "Old");
    for (const size_t composer : {size_t{8}, size_t{3000}}) {
        SCOPED_TRACE(composer);
        const test::ScratchFolder folder;
        const auto apply = [&](const std::string& path) {
            platform::StringGrid sg1{FNameTagV1ColumnCount, 2};
            platform::StringGrid sg2{FNameTagV2ColumnCount, 2};
            sg1.setCell(ftPath, 1, folder.folder());
            sg1.setCell(ftName, 1, path.substr(folder.folder().size()));
            sg1.setCell(ftV1First, 1, "V1 Artist");  // the first ID3v1 cell: Artist
            sg2.setCell(1, 1, "New Artist");         // after the name: Artist
            sg2.setCell(1 + tfComposer, 1, std::string(composer, 'c'));
            test::FakeJobView steps;
            EXPECT_TRUE(
                ApplyFileNameTags({&sg1, &sg2, true, true, false, nullptr, nullptr, false}, steps).empty());
        };
        test::ExpectEachStopLeavesOldOrNew(
            original, [&](const std::string& name) { return folder.write(name + ".mp3", original); }, apply);
        EXPECT_EQ(test::ReadTags(folder.folder() + "model.mp3", irmID3v2).Artist, "New Artist");
        EXPECT_EQ(test::ReadTags(folder.folder() + "model.mp3", irmID3v1).Artist, "V1 Artist");
    }
}

// Rows taken from their files write only the cells changed since; a file
// another program replaced meanwhile is refused with the reason, untouched.
TEST_F(ApplyTags, OnlyChangedCellsAreWrittenAndAReplacedFileIsRefused) {
    const std::string tag = test::id3v2Tag(3, {{"TIT2", std::string("\0Old", 4)},
                                               {"TPE1", std::string("\0Kept Artist", 12)},
                                               {"TALB", std::string("\0Kept Album", 11)}});
    const std::string kept = folder.write("kept.mp3", tag + test::mpegFrames(10));
    const std::string swapped = folder.write("swapped.mp3", tag + test::mpegFrames(10));
    for (const std::string& path : {kept, swapped}) {
        FNameTagRow file;
        file.folder = folder.folder();
        file.name = path.substr(file.folder.size());
        ASSERT_TRUE(ReadFNameTagTags(path, {true, true}, file));
        const int row = sg1.cellView(ftName, 1).empty() ? 1 : sg1.rowCount();
        sg1.setRowCount(row + 1);
        sg2.setRowCount(row + 1);
        PutFNameTagRow(sg1, sg2, row, file);
        sg2.setCell(2, row, "Parsed Title");  // what the template took from the name
    }
    const std::string replacement = tag + test::mpegFrames(12);
    platform::writeFileAtomically(swapped, replacement);

    const TagWriteFailures failures = apply(false, true);
    ASSERT_EQ(failures.files.size(), 1u);
    EXPECT_EQ(failures.files[0].path, swapped);
    EXPECT_NE(failures.files[0].reason.find("changed since it was read"), std::string::npos);
    EXPECT_EQ(test::ReadBytes(swapped), replacement);
    const StructTags written = test::ReadTags(kept, irmID3v2);
    EXPECT_EQ(written.Title, "Parsed Title");
    EXPECT_EQ(written.Artist, "Kept Artist");
    EXPECT_EQ(written.Album, "Kept Album");
}

// "Trim spaces automatically" trims what the template or the user put into a
// cell, never a field nobody touched: an ID3v1 comment of padded numbers keeps
// its leading blank in the file.
TEST_F(ApplyTags, TheAutomaticTrimLeavesUntouchedFields) {
    const std::string padded = " 00000000 00000000 00000000";
    const std::string path = folder.write(
        "spaces.mp3",
        test::id3v2Tag(3, {{"TIT2", std::string("\0Old", 4)}, {"COMM", std::string("\0eng\0", 5) + padded}}) +
            test::mpegFrames(10) + test::id3v1Tag("Old", "", padded));
    FNameTagRow file;
    file.folder = folder.folder();
    file.name = "spaces.mp3";
    ASSERT_TRUE(ReadFNameTagTags(path, {true, true}, file));
    PutFNameTagRow(sg1, sg2, 1, file);
    sg1.setCell(ftV1First + int{tfTitle}, 1, "  Parsed  Title ");
    sg2.setCell(1 + int{tfTitle}, 1, "  Parsed  Title ");
    TrimChangedFNameTagCells(sg1, sg2, TrimOptions{});
    EXPECT_EQ(sg1.cell(ftV1First + int{tfTitle}, 1), "Parsed Title");
    EXPECT_EQ(sg2.cell(1 + int{tfTitle}, 1), "Parsed Title");
    EXPECT_EQ(sg1.cell(ftV1First + int{tfComment}, 1), padded);
    EXPECT_EQ(sg2.cell(1 + int{tfComment}, 1), padded);

    EXPECT_TRUE(apply(true, true).empty());
    for (const ID3ReadMode mode : {irmID3v1, irmID3v2}) {
        const StructTags written = test::ReadTags(path, mode);
        EXPECT_EQ(written.Title, "Parsed Title");
        EXPECT_EQ(written.Comment, padded);
    }
}

}  // namespace
}  // namespace sv
