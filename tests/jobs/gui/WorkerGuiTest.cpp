// Removing rows on the worker thread under the progress dialog.
#include <QProgressBar>
#include <QPushButton>

#include <numeric>
#include <vector>

#include "HeldTagFile.h"
#include "ProgramHome.h"
#include "ProgressJobSteps.h"
#include "app/Main.h"
#include "catalog/CatalogState.h"
#include "formats/dispatch/FileDispatch.h"
#include "jobs/gui/ProgressPos.h"
#include "tagedit/gui/TagEditor.h"

using namespace sv;
using platform::StringGrid;

namespace {

// A master of `masterRows` files "f<n>" and a filtered view of the rows
// `links` names.
void SetFilteredCatalog(int masterRows, const std::vector<int>& links) {
    frmMain->CatalogMaster().setRowCount(masterRows + 1);
    // Empties all file rows but leaves row 0, so nothing from an earlier catalog remains when a
    // test sets up several in turn.
    frmMain->CatalogMaster().clearCells({0, 1, CatalogMasterColumnCount - 1, masterRows});
    for (int r = 1; r <= masterRows; ++r)
        frmMain->CatalogMaster().setCell(ccFileName, r, "f" + std::to_string(r));
    test::SetCatalogRows(static_cast<int>(links.size()));
    for (size_t i = 0; i < links.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        frmMain->CatalogView().setCell(ccFileName, row, "f" + std::to_string(links[i]));
        // The link is the master row number as text. With links 2, 4, 6 the view's row 3 holds
        // "f6" and "6".
        frmMain->CatalogView().setCell(ccMasterRow, row, std::to_string(links[i]));
    }
    // Tells the removal that the view shows only part of the master, so rows are matched by their
    // links and not by position.
    Filtered = true;
}

// Every view row still names its own master row; returns the view's files.
std::vector<std::string> CheckedViewFiles() {
    std::vector<std::string> files;
    for (int r = 1; r < frmMain->CatalogView().rowCount(); ++r) {
        const std::string name = frmMain->CatalogView().cell(ccFileName, r);
        files.push_back(name);
        const std::string link = frmMain->CatalogView().cell(ccMasterRow, r);
        // A row may have no link, as the blank row left in an emptied view, and std::stoi would
        // throw on empty text.
        if (!link.empty()) {
            // An EXPECT and not an ASSERT, because an ASSERT cannot be used in a function that
            // returns a value.
            EXPECT_EQ(frmMain->CatalogMaster().cell(ccFileName, std::stoi(link)), name) << "view row " << r;
        }
    }
    return files;
}

// A body that throws still counts as a started job, so the flag is what shows that it reached its
// end. A cancelled body must return normally to pass here too. Afterwards the dialog must have let
// go of its thread and be hidden.
void RunRemoval(const WorkerJobBody& body) {
    bool ended = false;
    ASSERT_TRUE(RunThreadedJob("Removing items...", "Please wait", frmMain, [&](ProgressPos& worker) {
        body(worker);
        ended = true;
    }));
    EXPECT_TRUE(ended);
    EXPECT_EQ(frmProgress->Thread, nullptr);
    EXPECT_FALSE(frmProgress->isVisible());
}

void RemoveSelectedRows(const std::vector<int>& rows) {
    // Row numbers are those of the view, with files from row 1. The body takes the rows from the
    // grid's selection, so it must be set before the job starts.
    frmMain->CatalogView().setSelectedRows(rows);
    RunRemoval([](ProgressPos& worker) { RemoveSelectedCatalogRows(worker, frmMain->CatalogView()); });
}

// Counts entries, not the highest number: 3 gives 2, 4, 6.
std::vector<int> EvenRows(int count) {
    std::vector<int> rows;
    for (int i = 1; i <= count; ++i) rows.push_back(2 * i);
    return rows;
}

}  // namespace

class DeleteRowsWorker : public test::ProgramTest {};

TEST_F(DeleteRowsWorker, FilteredViewAndMasterStayConsistent) {
    // View rows 1 to 10 show "f2" to "f20", so picking rows 5 and 7 removes "f10" and "f14". The
    // links below must follow the shrinking master: "f12" moves from master row 12 to 11, and
    // "f20" from 20 to 18.
    SetFilteredCatalog(20, EvenRows(10));
    // Rows picked apart go, the row between them stays.
    RemoveSelectedRows({5, 7});
    EXPECT_EQ(CheckedViewFiles(),
              (std::vector<std::string>{"f2", "f4", "f6", "f8", "f12", "f16", "f18", "f20"}));
    EXPECT_EQ(frmMain->CatalogMaster().rowCount(), 19);
    EXPECT_EQ(frmProgress->ProgressBar->value(), 100);

    // A row without a master number stays, and the rows below it still go.
    SetFilteredCatalog(6, {1, 2, 3, 4});
    frmMain->CatalogView().setCell(ccMasterRow, 2, "");
    // Row 2 has lost its link and stays. Row 3 still goes, taking "f3" out of the master, whose
    // row count drops from 7 to 6.
    RemoveSelectedRows({2, 3});
    EXPECT_EQ(CheckedViewFiles(), (std::vector<std::string>{"f1", "f2", "f4"}));
    EXPECT_EQ(frmMain->CatalogMaster().rowCount(), 6);

    // Every row of the view: one empty row is left.
    SetFilteredCatalog(4, {1, 2, 3, 4});
    RemoveSelectedRows({1, 2, 3, 4});
    EXPECT_EQ(CheckedViewFiles(), (std::vector<std::string>{""}));
    EXPECT_EQ(frmMain->CatalogMaster().rowCount(), 1);
}

TEST_F(DeleteRowsWorker, UnfilteredRenamingGridsLoseTheSameRows) {
    StringGrid first(2, 6);
    // The grids differ in width but have the same six rows, as only the rows are paired.
    StringGrid second(3, 6);
    for (int r = 0; r < 6; ++r) {
        first.setCell(0, r, "a" + std::to_string(r));
        second.setCell(0, r, "a" + std::to_string(r));
    }
    second.setSelectedRows({2, 4});
    // Only the second grid has a selection, and it decides for both. Without rows 2 and 4 each
    // keeps "a0", "a1", "a3" and "a5".
    RunRemoval([&](ProgressPos& worker) { RemoveSelectedPairedRows(worker, second, first, second); });
    ASSERT_EQ(first.rowCount(), 4);
    ASSERT_EQ(second.rowCount(), 4);
    for (int r = 0; r < 4; ++r) EXPECT_EQ(first.cell(0, r), second.cell(0, r));
    EXPECT_EQ(first.cell(0, 2), "a3");
    EXPECT_EQ(first.cell(0, 3), "a5");
    // Neither grid may be left in its updating state once the job is over.
    EXPECT_FALSE(first.isUpdating());
    EXPECT_FALSE(second.isUpdating());
}

TEST_F(DeleteRowsWorker, CancelStopsAfterTheRowAtHandWithBothGridsConsistent) {
    SetFilteredCatalog(600, EvenRows(300));
    // 30 % is first shown after row 90 of 300 (the 91st) has gone.
    test::AtPercent at(30, [] { frmProgress->btnCancel->click(); });
    std::vector<int> all(300);
    std::iota(all.begin(), all.end(), 1);
    RemoveSelectedRows(all);
    ASSERT_TRUE(at.fired());
    // 91 rows are gone from each grid: 301 - 91 = 210 in the view and 601 - 91 = 510 in the
    // master.
    EXPECT_EQ(frmMain->CatalogView().rowCount(), 1 + 300 - 91);
    EXPECT_EQ(frmMain->CatalogMaster().rowCount(), 1 + 600 - 91);
    // The returned names are not needed; the call is made for its check that each remaining link
    // still meets its file.
    CheckedViewFiles();
}

TEST_F(DeleteRowsWorker, JobWithoutBodyClosesAtOnceWithAFullBar) {
    // A job without a body is accepted all the same and must not leave the dialog waiting.
    ASSERT_TRUE(RunThreadedJob("x", "", frmMain, WorkerJobBody{}));
    EXPECT_EQ(frmProgress->ProgressBar->value(), 100);
    EXPECT_FALSE(frmProgress->isVisible());
}

TEST_F(DeleteRowsWorker, TheFilesABodyReadAreLetGoOnceItHasEnded) {
    test::TempDir dir;
    const std::string path = dir.write("held.mp3", test::HeldTagMp3Bytes());
    bool heldInBody = false;
    ASSERT_TRUE(RunThreadedJob("Scanning Tags...", "", frmMain, [&](ProgressPos&) {
        StructTags tags;
        StructHeaderInfo info;
        ReadFileInfo(path, tags, info);
        // Shows that the read really keeps a file held during the body; otherwise the check after
        // the job would prove nothing.
        heldInBody = test::ID3ComponentsHoldAFile();
    }));
    EXPECT_TRUE(heldInBody);
    EXPECT_FALSE(test::ID3ComponentsHoldAFile());
}

// Run in a loop under the sanitizers: Cancel meets the worker's end steps.
TEST_F(DeleteRowsWorker, CancelDuringTheLastItemIsSafe) {
    for (int round = 0; round < 40; ++round) {
        // Each round removes all the rows, so the catalog is built anew.
        SetFilteredCatalog(10, EvenRows(5));
        const bool queued = round % 2 == 0;
        // With five rows, 80 percent is shown at the last one, 4 * 100 / 5, so Cancel finds no
        // further row to stop and all five go. Even rounds queue the click for a later turn of
        // events; odd ones click at once, inside the progress step.
        test::AtPercent at(80, [queued] {
            if (queued)
                test::QueueCancelClick();
            else
                frmProgress->btnCancel->click();
        });
        RemoveSelectedRows({1, 2, 3, 4, 5});
        ASSERT_TRUE(at.fired());
        EXPECT_EQ(CheckedViewFiles(), (std::vector<std::string>{""}));
        // Cancel after the end finds an empty slot.
        frmMain->TerminateTagJob();
        frmProgress->btnCancel->click();
    }
}

class WorkerOwner : public test::ProgramTest {};

TEST_F(WorkerOwner, OnlyTheWindowThatStartedTheJobStopsIt) {
    bool stoppedByOther = true;
    bool stoppedByOwner = false;
    // The tag editor owns this job, so the main window's request must leave it running.
    // Synchronize returns only after its call has run, so Terminated() can be read straight after
    // each request. It is a flag the body asks for: the body goes on after it is set.
    ASSERT_TRUE(RunThreadedJob("x", "", frmTagEdit, [&](ProgressPos& worker) {
        worker.Synchronize([] { frmMain->TerminateTagJob(); });
        stoppedByOther = worker.Terminated();
        worker.Synchronize([] { frmTagEdit->TerminateTagJob(); });
        stoppedByOwner = worker.Terminated();
    }));
    EXPECT_FALSE(stoppedByOther);
    EXPECT_TRUE(stoppedByOwner);
}
