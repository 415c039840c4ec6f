/*
 * Checks that disc texts from a database entry reach audio files and catalog rows. The fixture
 * copies sample files into a temporary tree and describes each one in both a view grid and a
 * master grid; WriteCddbTags then works through the selected rows, and the tests read tags and
 * cells back. The changed mark is the shared signal: it is set beforehand, and it goes once file
 * and master row are written.
 */
#include "cddb/DiscTitles.h"

#include <gtest/gtest.h>

#include <map>

#include <filesystem>

#include "FakeJobViews.h"
#include "HeldTagFile.h"
#include "ReadTags.h"
#include "TempTree.h"
#include "catalog/CatalogColumn.h"
#include "catalog/CatalogState.h"

using namespace sv;

namespace {

struct WriteCddbTagsFixture : ::testing::Test {
    TempTree tree{"cddbtags"};
    platform::StringGrid view{CatalogMasterColumnCount, 6};
    platform::StringGrid master{CatalogMasterColumnCount, 6};
    test::FakeJobView jobView;

    // Row `row` of the view (and the master) for a copy of a fixture.
    std::string addFile(int row, const std::string& fixture, const std::string& name) {
        const std::string path = tree.path(name);
        std::filesystem::copy_file(std::string(SV_TEST_FIXTURES) + "/" + fixture, path);
        // Both grids start out equal and marked as changed, so a cleared mark can only come from
        // the job. The comment differs per row, which shows later whose comment ended up in a
        // file.
        for (auto* grid : {&view, &master}) {
            grid->setCell(ccFilePath, row, tree.root());
            grid->setCell(ccFileName, row, name);
            grid->setCell(ccComment, row, "comment " + std::to_string(row));
            grid->setCell(ccChanged, row, ChangedMark);
        }
        return path;
    }
};

}  // namespace

// With an empty DiscTitle the DiscArtist text becomes the album and the artist stays empty. Three
// titles are asked for and two are set, so the third comes back empty.
TEST(DiscTexts, DiscTitleAndTitlesByIndex) {
    TCDInfo entry;
    entry.DiscArtist = "Greatest Hits";  // a title without " / "
    entry.DiscYear = "1999";
    entry.TrackTitles[0] = "One";
    entry.TrackTitles[1] = "Has DYEAR inside";
    DiscTexts texts = DiscTextsOfEntry(entry, 3);
    EXPECT_EQ(texts.Artist, "");
    EXPECT_EQ(texts.Album, "Greatest Hits");
    EXPECT_EQ(texts.Year, "1999");
    EXPECT_EQ(texts.Titles, (std::vector<std::string>{"One", "Has DYEAR inside", ""}));
    // With both fields set they are taken as they are; the separator inside the title is not split
    // again.
    entry.DiscArtist = "A";
    entry.DiscTitle = "B / C";
    texts = DiscTextsOfEntry(entry, 2);
    EXPECT_EQ(texts.Artist, "A");
    EXPECT_EQ(texts.Album, "B / C");
}

TEST_F(WriteCddbTagsFixture, WritesFilesAndRowsInSelectionOrder) {
    const std::string mp3 = addFile(1, "mp3/mpeg1-cbr128.mp3", "a.mp3");
    const std::string ogg = addFile(2, "vorbis/tags.ogg", "b.ogg");
    // The row stays while its file goes, so the job meets a selected row it cannot write.
    addFile(3, "mp3/mpeg1-cbr128.mp3", "gone.mp3");
    std::filesystem::remove(tree.path("gone.mp3"));
    const std::string flac = addFile(4, "vorbis/tags.flac", "c.flac");
    std::map<std::string, std::string> comments;
    for (const std::string& path : {mp3, ogg, flac}) comments[path] = test::ReadTags(path, irmID3v2).Comment;
    CatalogSaved = true;

    // Track numbers follow the place in the selection, not the count of files written: row 2 comes
    // fourth and gets "4" although row 3 was skipped.
    const CddbWriteRequest request{
        {4, 1, 3, 2}, {"One", "Two"}, {"Some Artist", "Some Album", "Rock", "1999"}};
    EXPECT_TRUE(WriteCddbTags(view, master, request, jobView).empty());
    EXPECT_FALSE(test::ID3ComponentsHoldAFile()) << "the job lets go of the last file it wrote";
    EXPECT_FALSE(CatalogSaved);
    // Four steps for four selected rows, but three items, because the missing file is not listed.
    EXPECT_EQ(jobView.steps.size(), 4u);
    EXPECT_EQ(jobView.items, (std::vector<std::string>{flac, mp3, ogg}));

    // Selection order: flac first, then mp3; the missing third file is
    // skipped, the fourth takes the last title again.
    const struct {
        std::string path;
        int row;
        const char* title;
        const char* track;
    } expected[] = {{flac, 4, "One", "1"}, {mp3, 1, "Two", "2"}, {ogg, 2, "Two", "4"}};
    for (const auto& e : expected) {
        const StructTags tags = test::ReadTags(e.path, irmID3v2);
        EXPECT_EQ(tags.Artist, "Some Artist") << e.path;
        EXPECT_EQ(tags.Album, "Some Album") << e.path;
        EXPECT_EQ(tags.Year, "1999") << e.path;
        EXPECT_EQ(tags.Genre, "Rock") << e.path;
        EXPECT_EQ(tags.Title, e.title) << e.path;
        EXPECT_EQ(tags.Track, e.track) << e.path;
        // The disc's texts are written; the other fields stay as the file holds
        // them, and a file without a tag (the MP3) takes the row's.
        EXPECT_EQ(tags.Comment, e.path == mp3 ? "comment 1" : comments[e.path]) << e.path;
        for (auto* grid : {&view, &master}) {
            EXPECT_EQ(grid->cell(ccTitle, e.row), e.title);
            EXPECT_EQ(grid->cell(ccTrack, e.row), e.track);
            EXPECT_EQ(grid->cell(ccArtist, e.row), "Some Artist");
            EXPECT_EQ(grid->cell(ccChanged, e.row), "");
        }
    }
    EXPECT_EQ(view.cell(ccTitle, 3), "");
    EXPECT_EQ(view.cell(ccChanged, 3), ChangedMark);
}

TEST_F(WriteCddbTagsFixture, FilteredViewWritesThroughTheMasterRow) {
    const std::string mp3 = addFile(1, "mp3/mpeg1-cbr128.mp3", "a.mp3");
    addFile(2, "vorbis/tags.ogg", "b.ogg");
    // Row 1 of the view points at master row 5, and "x" is no row number. Since addFile also
    // filled master row 1, a job using the view's row number would be caught there.
    view.setCell(ccMasterRow, 1, "5");
    view.setCell(ccMasterRow, 2, "x");
    master.setCell(ccChanged, 5, ChangedMark);

    const CddbWriteRequest request{{1, 2}, {"One", "Two"}, {"A", "B", "", ""}, true};
    EXPECT_TRUE(WriteCddbTags(view, master, request, jobView).empty());
    EXPECT_EQ(master.cell(ccTitle, 5), "One");
    EXPECT_EQ(master.cell(ccFileName, 5), "a.mp3");
    EXPECT_EQ(master.cell(ccChanged, 5), "");
    EXPECT_EQ(master.cell(ccTitle, 1), "");  // the view's row number is not the master's
    // No master row: file and view only, the mark stays.
    EXPECT_EQ(view.cell(ccTitle, 2), "Two");
    EXPECT_EQ(view.cell(ccChanged, 2), ChangedMark);
    EXPECT_EQ(test::ReadTags(tree.path("b.ogg"), irmID3v2).Title, "Two");
}

TEST_F(WriteCddbTagsFixture, CancelStopsBeforeTheNextRow) {
    const std::string first = addFile(1, "mp3/mpeg1-cbr128.mp3", "a.mp3");
    const std::string second = addFile(2, "mp3/mpeg1-cbr128.mp3", "b.mp3");
    // The cancel arrives with the first step: that row is still finished, the second is left
    // alone.
    jobView.cancelAtStep = 1;
    WriteCddbTags(view, master, {{1, 2}, {"One", "Two"}, {"A", "B", "", ""}}, jobView);
    EXPECT_EQ(test::ReadTags(first, irmID3v2).Title, "One");
    EXPECT_NE(test::ReadTags(second, irmID3v2).Title, "Two");
}
