/*
 * Builds a small tree of files and a catalog that matches it, changes files on disk, then runs
 * UpdateCatalog and checks the counts, the rows and the saved and outdated flags. Two grids take
 * part: sg is the view and sgtmp the master behind it, and most checks are about keeping the two
 * alike. Modification times are set by hand, so whether a file counts as changed does not depend
 * on how fast the test runs. The view's message hook lets a test step in while an update is
 * running.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "HeldTagFile.h"
#include "TempTree.h"
#include "catalog/CatalogColumn.h"
#include "catalog/CatalogGrid.h"
#include "catalog/CatalogState.h"
#include "jobs/CatalogUpdate.h"
#include "platform/StringGrid.h"

using namespace sv;
using platform::StringGrid;

namespace {

using Paths = std::vector<std::string>;

// Passes are numbered from 1, and the hook runs inside the update's own call to processMessages,
// so what it changes takes effect in the middle of the job.
class RecordingView : public CatalogUpdateView {
  public:
    void showPhase(const std::string& text) override { phases.push_back(text); }
    void showPercent(int) override {}
    void processMessages() override {
        if (onMessages)
            onMessages(++messagePasses);
    }

    Paths phases;
    int messagePasses = 0;
    std::function<void(int pass)> onMessages;
};

// Rewinds a file's modification time, as if it had been written long ago.
void SetWritten(const std::string& path, time_t when) {
    const utimbuf times{when, when};
    // A failed ASSERT returns from this helper only; the calling test is marked as failed but goes
    // on.
    ASSERT_EQ(::utime(path.c_str(), &times), 0);
}

class CatalogUpdateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Both flags are globals that keep their value between tests. They start as saved and not
        // outdated, so a change afterwards comes from the update.
        CatalogSaved = true;
        ExplorerOutdated = false;
        for (const char* name : {"a/1.mp3", "a/2.mp3", "b/3.mp3", "c/4.mp3"}) {
            files.push_back(tree.file(name, "x"));
            // The time has to be set before the rows are filled from the files below. A test that
            // later sets 1'200'000'000 then makes the file differ from its row.
            SetWritten(files.back(), 1'000'000'000);
        }
        // A catalog as the scan leaves it: rows from the files, the source folder
        // and sub-folder mark in the header, the master a copy of the view.
        int counter = sg.rowCount();
        int cursor = 0;
        StructTags tags;
        StructHeaderInfo info;
        for (const std::string& path : files)
            FillCatalogRow(sg, path, false, counter, cursor, format, tags, info);
        // Four files and the header make 5 rows.
        sg.setRowCount(counter);
        sg.setCell(CatalogSourceFolderColumn, 0, tree.root());
        sg.setCell(ScanSubfoldersColumn, 0, "+");
        CopyCatalogToMaster(sg, sgtmp);
    }

    // Row 0 is included, so comparing two results also covers the header cells within the file
    // columns.
    std::vector<Paths> Cells(const StringGrid& grid) const {
        std::vector<Paths> cells(static_cast<size_t>(grid.rowCount()));
        for (int r = 0; r < grid.rowCount(); ++r)
            for (int c = 0; c < CatalogFileColumnCount; ++c)
                cells[static_cast<size_t>(r)].push_back(grid.cell(c, r));
        return cells;
    }

    // The root is cut off by length alone, so each row must hold a path below it. A blank row
    // would make substr throw.
    Paths Rows(const StringGrid& grid) const {
        Paths rows;
        for (int r = 1; r < grid.rowCount(); ++r)
            rows.push_back((grid.cell(ccFilePath, r) + grid.cell(ccFileName, r)).substr(tree.root().size()));
        return rows;
    }

    // The default options remove the rows of missing files and put new files next to their
    // folder's rows.
    CatalogUpdateCounts Update(const CatalogUpdateOptions& options = {}, bool filtered = false) {
        return UpdateCatalog(sg, sgtmp, filtered, options, format, view);
    }

    TempTree tree{"update"};
    Paths files;
    CellFormat format;
    StringGrid sg{CatalogMasterColumnCount, 2};
    StringGrid sgtmp{CatalogMasterColumnCount, 2};
    RecordingView view;
};

}  // namespace

TEST_F(CatalogUpdateTest, AnUnchangedCatalogStaysAsItIsWithoutReadingAFile) {
    const std::vector<Paths> before = Cells(sg);
    const CatalogUpdateCounts counts = Update();
    EXPECT_EQ(counts.removed + counts.updated + counts.added, 0);
    EXPECT_EQ(Cells(sg), before);
    EXPECT_TRUE(CatalogSaved);
    EXPECT_FALSE(ExplorerOutdated);
}

TEST_F(CatalogUpdateTest, DeletedTouchedAndNewFilesAreCountedAndNewOnesGoToTheirFolder) {
    std::filesystem::remove(files[1]);    // a/2.mp3
    SetWritten(files[2], 1'200'000'000);  // b/3.mp3 written since
    sg.setCell(ccArtist, 3, "stale");
    tree.file("b/0.mp3", test::HeldTagMp3Bytes());  // after b's rows, before the next folder's
    tree.file("b/notes.txt", "x");                  // not an audio file
    tree.file("d/5.ogg", "x");                      // a folder after every known one
    tree.file("a/6.FLAC", "x");                     // masks ignore letter case

    const CatalogUpdateCounts counts = Update();
    EXPECT_FALSE(test::ID3ComponentsHoldAFile()) << "the update lets go of the last file it read";
    EXPECT_EQ(counts.removed, 1);
    EXPECT_EQ(counts.updated, 1);
    EXPECT_EQ(counts.added, 3);
    EXPECT_EQ(CatalogUpdateSummary(counts), "Items Deleted: 1, Items Updated: 1, Items Added: 3");
    // b/0.mp3 stands below b/3.mp3 although its name sorts first: a new file goes after the last
    // row of its folder, and the rows already there are not sorted again.
    EXPECT_EQ(Rows(sg), (Paths{"a/1.mp3", "a/6.FLAC", "b/3.mp3", "b/0.mp3", "c/4.mp3", "d/5.ogg"}));
    EXPECT_EQ(sg.cell(ccArtist, 4), "");  // re-read: the file has no tag
    EXPECT_EQ(Rows(sgtmp), Rows(sg));
    EXPECT_FALSE(CatalogSaved);
    EXPECT_TRUE(ExplorerOutdated);
    EXPECT_EQ(sg.cell(CatalogSourceFolderColumn, 0), tree.root());
}

TEST_F(CatalogUpdateTest, NewFilesGoAfterTheLastRowWhenAskedAndMissingFilesStayWhenNotRemoved) {
    std::filesystem::remove(files[0]);
    tree.file("a/0.mp3", "x");
    const CatalogUpdateCounts counts = Update({.removeMissing = false, .addAtEnd = true});
    EXPECT_EQ(counts.removed, 0);
    EXPECT_EQ(counts.added, 1);
    // a/1.mp3 no longer exists on disk but keeps its row, and a/0.mp3 goes to the very end instead
    // of joining the rows of folder a.
    EXPECT_EQ(Rows(sg), (Paths{"a/1.mp3", "a/2.mp3", "b/3.mp3", "c/4.mp3", "a/0.mp3"}));
}

TEST_F(CatalogUpdateTest, WithoutTheSubfolderMarkOnlyTheSourceFolderIsSearched) {
    sg.setCell(ScanSubfoldersColumn, 0, "");
    tree.file("top.mp3", "x");
    tree.file("a/deep.mp3", "x");
    EXPECT_EQ(Update().added, 1);
    // The source folder sorts before its sub-folders, so its files come first.
    EXPECT_EQ(Rows(sg), (Paths{"top.mp3", "a/1.mp3", "a/2.mp3", "b/3.mp3", "c/4.mp3"}));
}

TEST_F(CatalogUpdateTest, AnEmptyCatalogFillsItsEmptyRowFirst) {
    sg.setRowCount(2);
    // Only row 1 is blanked. The source folder and the sub-folder mark in row 0 stay, and without
    // them the search would not find the four files again.
    sg.clearCells({0, 1, CatalogMasterColumnCount - 1, 1});
    EXPECT_EQ(Update().added, 4);
    EXPECT_EQ(Rows(sg), (Paths{"a/1.mp3", "a/2.mp3", "b/3.mp3", "c/4.mp3"}));
}

TEST_F(CatalogUpdateTest, AFilteredViewLosesTheRowAndItsMasterRowAndKeepsItsLinks) {
    // The view shows master rows 2 and 4 (a/2.mp3 and c/4.mp3).
    sg.setRowCount(3);
    // The loop copies the file columns only; the link from a view row to its master row sits in a
    // column of its own and is set below.
    for (int col = 0; col < CatalogFileColumnCount; ++col) {
        sg.setCell(col, 1, sgtmp.cell(col, 2));
        sg.setCell(col, 2, sgtmp.cell(col, 4));
    }
    sg.setCell(ccMasterRow, 1, "2");
    sg.setCell(ccMasterRow, 2, "4");
    std::filesystem::remove(files[1]);
    tree.file("a/new.mp3", "x");  // no search while filtered
    SetWritten(files[3], 1'200'000'000);
    // The stale text goes into the master alone, so its absence later shows that the re-read row
    // was written through to the master.
    sgtmp.setCell(ccArtist, 4, "stale");

    const CatalogUpdateCounts counts = Update({}, true);
    EXPECT_EQ(counts.removed, 1);
    EXPECT_EQ(counts.updated, 1);
    EXPECT_EQ(counts.added, 0);
    EXPECT_EQ(Rows(sg), (Paths{"c/4.mp3"}));
    EXPECT_EQ(Rows(sgtmp), (Paths{"a/1.mp3", "b/3.mp3", "c/4.mp3"}));
    // Removing a/2.mp3 took out master row 2, so c/4.mp3 moved up from master row 4 to 3. A link
    // left at 4 would point past the end of the master.
    EXPECT_EQ(sg.cell(ccMasterRow, 1), "3");
    EXPECT_EQ(sgtmp.cell(ccArtist, 3), "");  // the re-read row reached the master
}

TEST_F(CatalogUpdateTest, StopLeavesViewAndMasterAlikeAndEndsWithTheSummary) {
    for (int i = 0; i < 40; ++i) tree.file("e/" + std::to_string(i) + ".mp3", "x");
    view.onMessages = [](int pass) {
        if (pass == 20)  // while the new files are being added
            UpdateStopped = true;
    };
    const CatalogUpdateCounts counts = Update({.addAtEnd = true});
    EXPECT_TRUE(UpdateStopped);
    // The exact number depends on how often the update lets messages through, so the test only
    // asks that the stop fell between the first and the last new file.
    EXPECT_GT(counts.added, 0);
    EXPECT_LT(counts.added, 40);
    EXPECT_EQ(Rows(sgtmp), Rows(sg));
    // The 5 rows from the setup plus one for each file counted as added: no half-added row may
    // remain.
    EXPECT_EQ(sg.rowCount(), 5 + counts.added);
}

TEST_F(CatalogUpdateTest, AChangedFileIsReReadEvenWithoutASourceFolderAndTheMasterFollows) {
    sg.setCell(CatalogSourceFolderColumn, 0, "");
    sg.setCell(ccTitle, 1, "old title");
    // Both grids get the old title, so each must be cleared by the update for the checks to hold.
    sgtmp.setCell(ccTitle, 1, "old title");
    SetWritten(files[0], 1'300'000'000);
    EXPECT_EQ(Update().updated, 1);
    EXPECT_EQ(sg.cell(ccTitle, 1), "");
    EXPECT_EQ(sgtmp.cell(ccTitle, 1), "");
}
