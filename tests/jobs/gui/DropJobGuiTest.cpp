// Adding dropped items under the progress dialog, started as the main window's
// drop handling starts it.
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "JobFiles.h"
#include "ProgramHome.h"
#include "ProgressJobSteps.h"
#include "app/Main.h"
#include "jobs/gui/ProgressJobView.h"

using namespace sv;

namespace {

// Runs the drop as a progress job and returns the dialog's result. The job holds `dropped` by
// reference, so the list must live until the job is over.
int RunDropJob(const std::vector<std::string>& dropped) {
    EXPECT_TRUE(StartProgressJob("Making List of Files...", "", [&](ProgressJobView& view) {
        AddDroppedFiles(frmMain->CatalogView(), dropped, SystemCellFormat(), view);
    }));
    // Cancel goes off and the bar endless before the dialog runs; the tests then check that both
    // are back to normal.
    frmProgress->btnCancel->setEnabled(false);
    frmProgress->SetBarEndless(true);
    return ShowProgressModal();
}

}  // namespace

class AddDroppedFilesJob : public test::ProgramTest {};

TEST_F(AddDroppedFilesJob, AddsTheFolderAndLeavesTheDialogAsItFoundIt) {
    test::ScratchFolder scratch;
    scratch.write("b.mp3", "x", "album");
    scratch.write("a.ape", "x", "album/cd1");
    test::SetCatalogRows(0);
    frmMain->CatalogView().setRowCount(2);

    EXPECT_EQ(RunDropJob({scratch.folder("album")}), QDialog::Accepted);

    // Row 0 plus two files: the blank row set up above is used, not kept. The folder's own b.mp3
    // comes before a.ape from its subfolder, so the order is not by name alone.
    ASSERT_EQ(frmMain->CatalogView().rowCount(), 3);
    EXPECT_EQ(frmMain->CatalogView().cell(ccFileName, 1), "b.mp3");
    EXPECT_EQ(frmMain->CatalogView().cell(ccFileName, 2), "a.ape");
    EXPECT_EQ(frmProgress->lblCaption->text(), "Scanning Tags... [0/2]");
    EXPECT_TRUE(frmProgress->btnCancel->isEnabled());
    EXPECT_EQ(frmProgress->ProgressBar->maximum(), 100);
    EXPECT_EQ(frmProgress->ProgressBar->value(), 100);
}

TEST_F(AddDroppedFilesJob, OneUnsupportedFileIsReported) {
    test::ScratchFolder scratch;
    test::SetCatalogRows(1);
    // Counted just before the drop, so that exactly one new message can be required.
    const size_t askedBefore = script().asked().size();

    EXPECT_EQ(RunDropJob({scratch.write("notes.txt", "x")}), QDialog::Accepted);

    // Still row 0 and the one row from the setup: nothing was added.
    EXPECT_EQ(frmMain->CatalogView().rowCount(), 2);
    ASSERT_EQ(script().asked().size(), askedBefore + 1);
    EXPECT_EQ(script().asked().back().text, "Unsupported file format");
    EXPECT_TRUE(frmProgress->btnCancel->isEnabled());
}
