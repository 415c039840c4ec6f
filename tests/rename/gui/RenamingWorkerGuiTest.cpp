/*
 * Runs two worker steps that fill a pair of string grids, one from selected catalog rows and one
 * from files on disk, and checks the cells they write. The fixture owns both grids and a temporary
 * folder, and its runner packs the grids and the step's arguments into one inputs object and
 * drives the step as a threaded job on the main window. Runs within a test share the grids, so a
 * later run meets the rows an earlier one listed.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ProgramHome.h"
#include "ProgressJobSteps.h"
#include "TempTree.h"
#include "app/Main.h"
#include "catalog/CatalogColumn.h"
#include "formats/dispatch/FileDispatch.h"
#include "jobs/gui/ProgressPos.h"
#include "rename/FileNameToTagRows.h"
#include "rename/gui/RenamingWorker.h"

namespace sv {
namespace {

using platform::StringGrid;

// The two grids of File Name to Tag, filled by its worker bodies.
struct FNameTagWorker : test::ProgramTest {
    TempTree tree{"fnametag"};
    StringGrid sg1{FNameTagV1ColumnCount, 2};
    StringGrid sg2{FNameTagV2ColumnCount, 2};

    // The copy throws if the target exists, so a name can be used once per test.
    std::string TaggedMp3(const std::string& name, const std::string& title) {
        const std::string path = tree.path(name);
        std::filesystem::copy_file(std::string(SV_TEST_FIXTURES) + "/mp3/mpeg1-cbr128.mp3", path);
        StructTags tags;
        ResetTags(tags);
        tags.Artist = "Band";
        tags.Title = title;
        WriteFileTags(path, twkID3v2, false, tags);
        return path;
    }
    // A failed assertion here leaves only this helper, so the calling test goes on with whatever
    // the grids hold.
    void Run(RenamingWorkerStep step, const std::vector<std::string>* files = nullptr,
             const std::vector<std::string>* present = nullptr, int start = 0, bool readV2 = false) {
        const RenamingWorkerInputs inputs{
            .grids = {&sg1, &sg2}, .files = files, .present = present, .start = start, .readID3v2 = readV2};
        ASSERT_TRUE(RunThreadedJob("Scanning Tags...", "", frmMain,
                                   [&](ProgressPos& worker) { step(worker, inputs); }));
    }
};

TEST_F(FNameTagWorker, LoadTakesTheCatalogsTaggableRowsAfterTheListedOnes) {
    test::SetCatalogRows(3);
    StringGrid& view = frmMain->CatalogView();
    for (int row = 1; row <= 3; ++row) {
        view.setCell(ccFilePath, row, tree.root());
        view.setCell(ccArtist, row, "Artist " + std::to_string(row));
        view.setCell(ccEncodedBy, row, "Enc");
    }
    view.setCell(ccFileName, 1, "one.mp3");
    view.setCell(ccFileName, 2, "track.cda");  // no tags to write: not listed
    view.setCell(ccFileName, 3, "three.ogg");
    // The rectangle reads left, top, right, bottom: column 0, catalog rows 1 to 3.
    view.setSelection({0, 1, 0, 3});
    // Row 1 is taken beforehand, so the two taggable catalog rows must land in grid rows 2 and 3,
    // making four rows with the header.
    sg1.setCell(ftPath, 1, "/listed/");
    sg1.setCell(ftName, 1, "old.mp3");
    Run(LoadFNameTagRows);
    ASSERT_EQ(sg1.rowCount(), 4);
    EXPECT_EQ(sg2.rowCount(), 4);
    EXPECT_EQ(sg1.cell(ftName, 2), "one.mp3");
    EXPECT_EQ(sg1.cell(ftV1First, 2), "Artist 1");
    EXPECT_EQ(sg1.cell(ftCatalogRow, 3), "3");
    EXPECT_EQ(sg2.cell(0, 3), "three.ogg");
    EXPECT_EQ(sg2.cell(12, 3), "Enc");

    // One selected row that is listed already: a warning and nothing added.
    const size_t asked = script().asked().size();
    view.setSelection({0, 1, 0, 1});
    Run(LoadFNameTagRows);
    ASSERT_EQ(script().asked().size(), asked + 1);
    EXPECT_EQ(script().asked().back().text, "File Already Exist in List");
    EXPECT_EQ(script().asked().back().caption, "Sonvela");
    EXPECT_EQ(sg1.rowCount(), 4);

    // Several selected rows that are listed already are passed over without a warning.
    view.setSelection({0, 1, 0, 3});
    Run(LoadFNameTagRows);
    // Starts past the one warning already counted, so other questions are tolerated but not this
    // text.
    for (size_t i = asked + 1; i < script().asked().size(); ++i)
        EXPECT_NE(script().asked()[i].text, "File Already Exist in List");
    EXPECT_EQ(sg1.rowCount(), 4);
}

TEST_F(FNameTagWorker, AddReadsTheFilesAndComparesPathsExactly) {
    const std::string song = TaggedMp3("song.mp3", "First");
    // Needs a file system that tells letter case apart; otherwise this copy would meet song.mp3
    // and throw.
    const std::string other = TaggedMp3("Song.mp3", "Second");
    const std::vector<std::string> files = {song, other};
    // Differs from both files only in letter case, so it must keep neither out.
    const std::vector<std::string> present = {tree.path("SONG.MP3")};
    Run(AddFNameTagFiles, &files, &present, 1, true);
    ASSERT_EQ(sg1.rowCount(), 3);
    EXPECT_EQ(sg1.cell(ftPath, 1), tree.root());
    EXPECT_EQ(sg2.cell(2, 1), "First");
    EXPECT_EQ(sg2.cell(2, 2), "Second");
    EXPECT_EQ(sg1.cell(ftV1First, 1), "");  // no ID3v1 asked for
    // A file taken from disk has no catalog row to point back to.
    EXPECT_EQ(sg1.cell(ftCatalogRow, 1), "");
}

}  // namespace
}  // namespace sv
