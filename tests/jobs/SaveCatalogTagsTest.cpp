/*
 * Exercises the jobs that put files into the catalog grid and write edited rows back into their
 * tags, on files in a scratch folder and a grid in memory. The usual path is to write a file, list
 * it from row 1 on, put ChangedMark in ccChanged, run SaveCatalogTags with a fake view, and then
 * compare the file, the grid and the steps the view recorded. The mark carries the control: marked
 * rows are written and lose it, unmarked ones leave their file alone. Tests that read a row back
 * do so through FillCatalogRow, the same grid columns seen from the file's side.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CatalogRows.h"
#include "FakeJobViews.h"
#include "FormatFixtures.h"
#include "HeldTagFile.h"
#include "JobFiles.h"
#include "ReadTags.h"
#include "catalog/CatalogColumnRows.h"
#include "catalog/CatalogGrid.h"
#include "jobs/AddItemsToCatalog.h"
#include "jobs/SaveCatalogTags.h"

using namespace sv;
using platform::StringGrid;

namespace {

// Rows listing `files`, row n titled "Title n"; those `marked` carry the changed mark.
std::vector<test::CatalogRow> TitledRows(const std::vector<std::string>& files,
                                         const std::vector<bool>& marked) {
    // `marked` is indexed in step with `files` and without a check, so it needs at least as many
    // entries.
    std::vector<test::CatalogRow> rows;
    for (size_t i = 0; i < files.size(); ++i)
        rows.push_back(
            {files[i],
             {{ccTitle, "Title " + std::to_string(i + 1)}, {ccChanged, marked[i] ? ChangedMark : ""}}});
    return rows;
}

}  // namespace

TEST(SaveCatalogTags, CancelStopsAfterTheRowAtHand) {
    test::ScratchFolder scratch;
    std::vector<std::string> files;
    for (int i = 0; i < 6; ++i)
        files.push_back(scratch.write(std::to_string(i) + ".ape", test::SampleAudio('a')));
    StringGrid sg(CatalogMasterColumnCount, 1);
    test::FillCatalog(sg, TitledRows(files, std::vector<bool>(6, true)));
    test::FakeJobView view;
    // The view asks to stop at step 3 and row 3 is still written in full: rows 1 to 3 get their
    // titles and lose the mark, while rows 4 to 6 keep both the mark and an untitled file, so a
    // later save can pick them up.
    view.cancelAtStep = 3;

    EXPECT_TRUE(SaveCatalogTags(sg, view, CellFormat{}).failures.empty());
    EXPECT_EQ(view.steps, (std::vector<int>{1, 2, 3}));
    for (int row = 1; row <= 6; ++row) {
        const bool written = row <= 3;
        // Grid rows count from 1 and `files` from 0, so row 1 is checked against files[0].
        EXPECT_EQ(test::ReadTags(files[static_cast<size_t>(row - 1)]).Title,
                  written ? "Title " + std::to_string(row) : "");
        EXPECT_EQ(sg.cell(ccChanged, row), written ? "" : ChangedMark) << row;
    }
}

TEST(SaveCatalogTags, CatalogWithoutMarksWalksEveryRowAndWritesNothing) {
    test::ScratchFolder scratch;
    const std::string file = scratch.write("a.ape", test::SampleAudio('a'));
    StringGrid sg(CatalogMasterColumnCount, 1);
    // Both rows name the same file, so a write from either one would show in the single byte
    // comparison at the end.
    test::FillCatalog(sg, TitledRows({file, file}, {false, false}));
    test::FakeJobView view;
    EXPECT_TRUE(SaveCatalogTags(sg, view, CellFormat{}).failures.empty());
    // Progress counts unmarked rows too: two rows give steps 1 and 2 although neither has anything
    // to save.
    EXPECT_EQ(view.steps, (std::vector<int>{1, 2}));
    EXPECT_TRUE(view.items.empty());
    EXPECT_EQ(test::ReadBytes(file), test::SampleAudio('a'));
}

// True Audio and AAC files without an ID3v2 tag show their APE tag in the
// catalog: a changed row goes back into that tag, and no ID3 tag is added.
TEST(SaveCatalogTags, AnApeTaggedTrueAudioOrAacFileKeepsToItsApeTag) {
    test::ScratchFolder scratch;
    std::vector<std::string> files, streams;
    for (const char* name : {"mono.tta", "adts-lc.aac"}) {
        streams.push_back(test::ReadBytes(std::string(SV_TEST_FIXTURES) + "/ffmpeg-mpcenc/" + name));
        files.push_back(
            scratch.write(name, streams.back() + test::apeTag({{"Title", "Old"}, {"Album", "Kept"}})));
    }
    StringGrid sg(CatalogMasterColumnCount, 1);
    test::FillCatalog(sg, TitledRows(files, {true, true}));
    // TitledRows fills in the title alone. The album cell gets the value already in the tag, so
    // that the row differs from its file by the title only.
    sg.setCell(ccAlbum, 1, "Kept");
    sg.setCell(ccAlbum, 2, "Kept");
    test::FakeJobView view;
    EXPECT_TRUE(SaveCatalogTags(sg, view, CellFormat{}).failures.empty());
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i]);
        const std::string bytes = test::ReadBytes(files[i]);
        EXPECT_TRUE(bytes.starts_with(streams[i])) << "a tag went in front of the stream";
        // An ID3v1 tag is the last 128 bytes of a file and begins with "TAG"; compare gives 0 on a
        // match, so any other result means there is none.
        EXPECT_NE(bytes.compare(bytes.size() - 128, 3, "TAG"), 0) << "an ID3v1 tag was added";
        const StructTags ape = test::ReadAPETag(files[i]);
        EXPECT_EQ(ape.Title, "Title " + std::to_string(i + 1));
        EXPECT_EQ(ape.Album, "Kept");
        EXPECT_EQ(sg.cell(ccChanged, static_cast<int>(i) + 1), "");
    }
}

// Every text column reaches its own field of the file's tag and reads back into
// the same column: the column table's fields on both ways.
TEST(SaveCatalogTags, EveryTextColumnReadsBackFromItsOwnField) {
    test::ScratchFolder scratch;
    // The APE tag starts without items, so a text found in it afterwards can only have come from
    // the save.
    const std::string file =
        scratch.write("all.tta", test::ReadBytes(std::string(SV_TEST_FIXTURES) + "/ffmpeg-mpcenc/mono.tta") +
                                     test::apeTag({}));
    StringGrid sg(CatalogMasterColumnCount, 1);
    test::FillCatalog(sg, TitledRows({file}, {true}));
    std::vector<CatalogColumn> written;
    for (const TagColumn& tagColumn : CatalogTagColumns)
        if (tagColumn.column <= ccLyrics) {
            written.push_back(tagColumn.column);
            // The column number makes each text different, so two columns swapped on the way out
            // or back would not match.
            sg.setCell(tagColumn.column, 1, "text " + std::to_string(tagColumn.column));
        }
    // Year and track take plain numbers instead of the loop's text. They are set after the loop,
    // which would otherwise overwrite them, and before `expected` is taken from the grid.
    sg.setCell(ccYear, 1, "1999");
    sg.setCell(ccTrack, 1, "7");
    const std::vector<std::string> expected = [&] {
        std::vector<std::string> texts;
        for (const CatalogColumn column : written) texts.push_back(sg.cell(column, 1));
        return texts;
    }();
    // Pins how many columns the loop picked, so that a change to the table or to the column order
    // cannot quietly shrink what is tested.
    ASSERT_EQ(written.size(), 13u);
    test::FakeJobView view;
    ASSERT_TRUE(SaveCatalogTags(sg, view, CellFormat{}).failures.empty());

    // Reading into a fresh grid makes sure the compared cells come from the file and not from the
    // row that was saved.
    StringGrid read(CatalogMasterColumnCount, 2);
    int counter = 2, cursor = 1;
    StructTags tags;
    StructHeaderInfo info;
    FillCatalogRow(read, file, true, counter, cursor, CellFormat{}, tags, info);
    for (size_t i = 0; i < written.size(); ++i)
        EXPECT_EQ(read.cell(written[i], 1), expected[i]) << written[i];
}

TEST(SaveCatalogTags, FailureTextListsAFewFilesAndCountsTheRest) {
    TagWriteFailures failures;
    // The paths run from 0 to 22. The first 20, up to 19.mp3, are listed, and the remaining 23 -
    // 20 = 3 are only counted.
    for (int i = 0; i < 23; ++i)
        failures.files.push_back({"/m/" + std::to_string(i) + ".mp3", "No space left"});
    const std::string text = TagWriteFailureText(failures);
    EXPECT_NE(text.find("\n/m/19.mp3: No space left"), std::string::npos);
    EXPECT_EQ(text.find("/m/20.mp3"), std::string::npos);
    EXPECT_NE(text.find("... and 3 more"), std::string::npos);
}

TEST(CatalogJobs, AddingAndSavingLetGoOfTheLastFileTheyTouched) {
    test::ScratchFolder scratch;
    const std::vector<std::string> items{scratch.write("held.mp3", test::HeldTagMp3Bytes())};
    StringGrid sg(CatalogMasterColumnCount, 2);
    test::FakeJobView view;
    AddItemsToCatalog(sg, {&items, 1, true}, CellFormat{}, view, [](int, int) {});
    EXPECT_EQ(sg.cell(ccTitle, 1), "Held");
    // Checked before the save starts, so that a file still held by adding is not put down to
    // saving.
    EXPECT_FALSE(test::ID3ComponentsHoldAFile()) << "adding";

    sg.setCell(ccTitle, 1, "Saved");
    sg.setCell(ccChanged, 1, ChangedMark);
    EXPECT_TRUE(SaveCatalogTags(sg, view, CellFormat{}).failures.empty());
    EXPECT_EQ(sg.cell(ccTitle, 1), "Saved");
    EXPECT_EQ(sg.cell(ccChanged, 1), "");
    EXPECT_FALSE(test::ID3ComponentsHoldAFile()) << "saving";
}

// An MP3 file as ReplayGain taggers leave it: an APE tag of their items, then
// a Lyrics3 block whose extended artist players show in place of the ID3v1
// tag's. An artist edited in the grid goes into both; the block keeps its
// other fields and its place before the ID3v1 tag, and the APE tag its bytes.
TEST(SaveCatalogTags, AnEditedArtistGoesIntoTheLyrics3BlockBesideTheID3v1Tag) {
    test::ScratchFolder scratch;
    const std::string stream = test::mpegFrames(20);
    const std::string replayGain =
        test::apeTag({{"MP3GAIN_MINMAX", "000,179"}, {"REPLAYGAIN_TRACK_GAIN", "-4.080000 dB"}});
    // Builds the block before and after the edit from one recipe, so the two differ in the EAR
    // field alone.
    const auto block = [](const std::string& artist) {
        return test::lyrics3Block({{"IND", "10"}, {"EAR", artist}, {"LYR", "Words"}});
    };
    const std::string file = scratch.write(
        "replaygain.mp3", stream + replayGain + block("Auth") + test::id3v1Tag("Title", "Auth"));
    StringGrid sg(CatalogMasterColumnCount, 2);
    int counter = 2, cursor = 1;
    StructTags tags;
    StructHeaderInfo info;
    FillCatalogRow(sg, file, true, counter, cursor, CellFormat{}, tags, info);
    ASSERT_EQ(sg.cell(ccArtist, 1), "Auth");
    sg.setCell(ccArtist, 1, "Auth2");
    sg.setCell(ccChanged, 1, ChangedMark);
    test::FakeJobView view;
    ASSERT_TRUE(SaveCatalogTags(sg, view, CellFormat{}).failures.empty());

    const std::string saved = test::ReadBytes(file);
    const std::string tail = stream + replayGain + block("Auth2");
    // Guards the unsigned subtraction below, which would wrap around on a file shorter than the
    // tail and the ID3v1 tag together.
    ASSERT_GE(saved.size(), tail.size() + 128);
    // Measured from the end of the file, so the check holds whether or not something now stands in
    // front of the stream.
    EXPECT_EQ(saved.substr(saved.size() - 128 - tail.size(), tail.size()), tail);
    // The 38 bytes are "TAG" (3), the 30-byte title field ("Title" and 25 zero bytes) and the
    // first 5 bytes of the artist field.
    EXPECT_EQ(saved.substr(saved.size() - 128, 38), "TAGTitle" + std::string(25, '\0') + "Auth2");
    EXPECT_EQ(sg.cell(ccArtist, 1), "Auth2");
}
