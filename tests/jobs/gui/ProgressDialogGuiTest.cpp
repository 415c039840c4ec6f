/*
 * Checks the progress dialog that all jobs share, and the two ways to run a job under it. A timer
 * job is set up by StartProgressJob and runs once ShowProgressModal has shown the dialog;
 * RunTimerJob does both. A threaded job runs its body on a worker, which reaches the window
 * through Synchronize. The tests cover the bar, the refusal of a second job, an early Cancel and
 * the message after a body that throws.
 */
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include "ProgramHome.h"
#include "ProgressJobSteps.h"
#include "TypeThroughWindow.h"
#include "app/Main.h"
#include "catalog/CatalogState.h"
#include "jobs/SaveCatalogTags.h"
#include "jobs/gui/ProgressJobView.h"
#include "jobs/gui/ProgressPos.h"
#include "platform/FileError.h"
#include "platform/gui/Dialogs.h"

#include <stdexcept>

using namespace sv;

namespace {}  // namespace

class ProgressDialog : public test::ProgramTest {};

TEST_F(ProgressDialog, ShowsTheJobWithoutCloseButton) {
    ASSERT_TRUE(StartProgressJob("Saving Tags...", "a & b"));
    EXPECT_EQ(frmProgress->windowTitle(), "Status");
    EXPECT_EQ(frmProgress->size(), QSize(338, 130));
    EXPECT_FALSE(frmProgress->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(frmProgress->lblCaption->text(), "Saving Tags...");
    EXPECT_EQ(frmProgress->lblProgress->text(), "a & b");
    EXPECT_EQ(frmProgress->ProgressBar->maximum(), 100);
    EXPECT_EQ(frmProgress->ProgressBar->value(), 0);

    // A display-only show starts nothing, and Escape does not close it.
    frmProgress->show();
    EXPECT_FALSE(frmProgress->TimerShow->isActive());
    // Key events go to the widget with the focus, so the button must have it before Escape is
    // sent.
    ASSERT_TRUE(test::FocusInWindow(frmProgress->btnCancel));
    ASSERT_TRUE(test::KeyThroughWindow(frmProgress->btnCancel, Qt::Key_Escape));
    EXPECT_TRUE(frmProgress->isVisible());
    frmProgress->hide();

    // A threaded show never arms the timer.
    bool timerArmed = true;
    // The flag starts as true, so only a reading really taken during the job can clear it. The
    // timer belongs to the window's thread, hence the reading inside Synchronize.
    ASSERT_TRUE(RunThreadedJob("x", "", frmMain, [&](ProgressPos& worker) {
        worker.Synchronize([&] { timerArmed = frmProgress->TimerShow->isActive(); });
    }));
    EXPECT_FALSE(timerArmed);
}

TEST_F(ProgressDialog, StepProgressMovesTheBarOncePerWholePercent) {
    ASSERT_TRUE(StartProgressJob("x", ""));
    int moves = 0;
    const auto counting =
        QObject::connect(frmProgress->ProgressBar, &QProgressBar::valueChanged, [&](int) { ++moves; });
    int position = 0;
    int last = 0;
    // The calls pass 0 to 249 of 250. The last gives 249 * 100 / 250 = 99 in whole percent, and
    // the bar already stands at 0, so 250 calls make 99 moves and 100 is not reached.
    for (int done = 0; done < 250; ++done) StepProgress(position, last, done, 250);
    // The lambda refers to a local variable, so it must not stay connected after the test ends.
    QObject::disconnect(counting);
    EXPECT_EQ(moves, 99);
    EXPECT_EQ(frmProgress->ProgressBar->value(), 99);
}

TEST_F(ProgressDialog, NoSecondJobAndNoClosingTheMainWindowWhileAJobRuns) {
    test::SetCatalogRows(3);
    // Only marked rows are written to their files, so clearing the marks lets the save job run
    // through without touching any file.
    for (int r = 1; r <= 3; ++r) frmMain->CatalogView().setCell(ccChanged, r, "");
    bool secondStarted = true;
    bool mainClosed = true;
    int nestedShow = -1;
    // Three rows and the header make 4, so row 1 shows 1 * 100 / 4 = 25 percent. The attempts are
    // made at that point, from inside the running job.
    test::AtPercent during(25, [&] {
        secondStarted = StartProgressJob("second", "", [](ProgressJobView&) {});
        nestedShow = ShowProgressModal();
        mainClosed = frmMain->close();
    });
    // This only prepares the job; the body runs within ShowProgressModal below.
    ASSERT_TRUE(StartProgressJob("Saving Tags...", "", [](ProgressJobView& view) {
        SaveCatalogTags(frmMain->CatalogView(), view, CellFormat{});
    }));
    EXPECT_EQ(ShowProgressModal(), QDialog::Accepted);
    ASSERT_TRUE(during.fired());
    EXPECT_FALSE(secondStarted);
    EXPECT_EQ(nestedShow, QDialog::Rejected);
    EXPECT_FALSE(mainClosed);
    EXPECT_TRUE(frmMain->isVisible());
    // The refused second start must not have replaced the running job's caption.
    EXPECT_EQ(frmProgress->lblCaption->text(), "Saving Tags...");
    EXPECT_FALSE(ProgressJobRunning());
}

TEST_F(ProgressDialog, CancelBeforeATimerJobBeginsRunsNothingAndLeavesTheNextJobAlone) {
    bool ran = false;
    ASSERT_TRUE(StartProgressJob("x", "", [&](ProgressJobView&) { ran = true; }));
    // Cancel comes before the show timer hands the body over.
    QTimer::singleShot(0, frmProgress, [] { frmProgress->btnCancelClick(); });
    EXPECT_EQ(ShowProgressModal(), QDialog::Rejected);
    bool shownThroughout = true;
    // The ten pauses give a close left over from the cancelled job about 100 ms to arrive and hide
    // this dialog. One hidden reading is enough to keep the flag false.
    ASSERT_TRUE(RunThreadedJob("y", "", frmMain, [&](ProgressPos& worker) {
        for (int i = 0; i < 10; ++i) {
            QThread::msleep(10);
            worker.Synchronize([&] { shownThroughout = shownThroughout && frmProgress->isVisible(); });
        }
    }));
    // Checked after the second job, so a body handed over late would be noticed too.
    EXPECT_FALSE(ran);
    EXPECT_TRUE(shownThroughout);
}

TEST_F(ProgressDialog, AJobWhoseBodyFailsSaysSoOnceItsDialogHasClosed) {
    const platform::FileError full("/music/a.mp3", "No space left on device");
    // The result is true although the body throws: it tells that the job was started, not that it
    // succeeded.
    ASSERT_TRUE(RunTimerJob("Saving Tags...", "", [&](ProgressJobView&) { throw full; }));
    EXPECT_FALSE(frmProgress->isVisible());
    ASSERT_EQ(script().asked().size(), 1u);
    EXPECT_EQ(script().asked()[0].kind, platform::DialogKind::Error);
    EXPECT_EQ(script().asked()[0].caption, frmMain->windowTitle());
    EXPECT_EQ(script().asked()[0].text.toStdString(),
              std::string("The operation stopped before its end:\n") + full.what());

    // An exception on the worker must reach the user by the same message as one from a timer job,
    // with the text of what() after the fixed first line.
    ASSERT_TRUE(RunThreadedJob("Scanning Tags...", "", frmMain,
                               [](ProgressPos&) { throw std::runtime_error("the list went away"); }));
    ASSERT_EQ(script().asked().size(), 2u);
    EXPECT_EQ(script().asked()[1].text, "The operation stopped before its end:\nthe list went away");

    // A job that ends well says nothing.
    ASSERT_TRUE(RunTimerJob("Saving Tags...", "", [](ProgressJobView&) {}));
    EXPECT_EQ(script().asked().size(), 2u);
}
