/*
 * Drives a running job from its own progress and fills the main window's catalog for job tests.
 * AtPercent and CancelOnceBarShows both listen to the progress bar of the shared frmProgress, so
 * that dialog must exist before either is made. Both keep callbacks that point at themselves, and
 * their destructors disconnect them from the bar. The catalog helpers write into the grids of
 * frmMain, where row 0 is the heading and data starts at row 1.
 */
#include "ProgressJobSteps.h"

#include <QPushButton>

#include "TypeThroughWindow.h"
#include "app/Main.h"
#include "catalog/CatalogGrid.h"
#include "catalog/CatalogState.h"
#include "jobs/gui/ProgressPos.h"
#include "platform/Paths.h"

namespace sv::test {

AtPercent::AtPercent(int percent, std::function<void()> action) : action_(std::move(action)) {
    // A timer job moves the bar itself; a worker is held at the percentage
    // while the action runs, since it does not wait for its bar.
    connection_ =
        QObject::connect(frmProgress->ProgressBar, &QProgressBar::valueChanged, [this, percent](int value) {
            // Only the exact value counts: with `percent` 50, a bar that goes from 40 straight to
            // 60 does not run the action.
            if (value == percent)
                fire();
        });
    // The hook is static, one for the whole program: a second AtPercent replaces the first one's,
    // and whichever is destroyed first clears it. Keep one alive at a time.
    ProgressPos::PercentReached = [this, percent](ProgressPos& worker, int value) {
        if (value != percent)
            return;
        worker.Synchronize([this] { fire(); });
        // What the action queued, a user's click, arrives before the worker goes on.
        worker.Synchronize([] {});
    };
}

AtPercent::~AtPercent() {
    QObject::disconnect(connection_);
    ProgressPos::PercentReached = nullptr;
}

void AtPercent::fire() {
    if (fired_)
        return;
    // Set before the action runs, so an action that brings the bar to the same value again does
    // not start itself a second time.
    fired_ = true;
    action_();
}

void QueueCancelClick() {
    // Returns before the click happens; the click waits until the event loop next runs.
    QMetaObject::invokeMethod(
        frmProgress->btnCancel, [] { frmProgress->btnCancel->click(); }, Qt::QueuedConnection);
}

CancelOnceBarShows::CancelOnceBarShows(int percent)
    : percent_(percent), clicked_(::testing::AssertionFailure() << "Cancel was never clicked") {
    connection_ = QObject::connect(frmProgress->ProgressBar, &QProgressBar::valueChanged, [this](int value) {
        // Takes the first value at or above `percent_` and ignores the rest: with 30 asked for and
        // the bar at 10, 35, 60, seenAt_ becomes 35 and Cancel is clicked once.
        if (seenAt_ >= 0 || value < percent_)
            return;
        seenAt_ = value;
        shown_ = frmProgress->isVisible();
        // The click comes when the dialog next lets events through, as a person's does.
        QMetaObject::invokeMethod(
            frmProgress, [this] { clicked_ = ClickThroughWindow(frmProgress->btnCancel); },
            Qt::QueuedConnection);
    });
}

CancelOnceBarShows::~CancelOnceBarShows() {
    QObject::disconnect(connection_);
}

::testing::AssertionResult CancelOnceBarShows::clickedPartWay() const {
    // The checks follow the order of events, so the message names the first thing that went wrong;
    // clicked_ still holds its initial failure if the queued click never ran.
    if (seenAt_ < 0)
        return ::testing::AssertionFailure() << "the bar never showed " << percent_ << " percent";
    if (!shown_)
        return ::testing::AssertionFailure() << "the bar moved with the dialog hidden";
    if (seenAt_ >= 100)
        return ::testing::AssertionFailure() << "the bar showed the work done before Cancel";
    return clicked_;
}

void SetCatalogRows(int rows) {
    frmMain->CatalogView().setColCount(CatalogMasterColumnCount);
    frmMain->CatalogView().setRowCount(rows + 1);
    // Clears the data rows in every column and leaves the heading: for 3 rows the grid has 4, and
    // rows 1 to 3 are cleared, then named f1 to f3.
    frmMain->CatalogView().clearCells({0, 1, frmMain->CatalogView().colCount() - 1, rows});
    for (int r = 1; r <= rows; ++r) frmMain->CatalogView().setCell(ccFileName, r, "f" + std::to_string(r));
}

void SetCatalog(const std::vector<CatalogRow>& rows, CatalogMaster master) {
    platform::StringGrid& view = frmMain->CatalogView();
    view.setColCount(CatalogMasterColumnCount);
    view.setRowCount(1);
    FillCatalog(view, rows);
    EnsureEmptyCatalogRow(view);
    Filtered = false;
    // Copied last, so that the master also gets the empty row when `rows` is empty.
    if (master == CatalogMaster::Copy)
        CopyCatalogToMaster(view, frmMain->CatalogMaster());
}

void SetCatalogRowFile(int row, const std::string& path) {
    for (platform::StringGrid* grid : {&frmMain->CatalogView(), &frmMain->CatalogMaster()}) {
        // Each grid is checked by itself: row 5 is written to a view of 6 rows and skipped in a
        // master of 2.
        if (row >= grid->rowCount() || grid->colCount() <= ccFilePath)
            continue;
        grid->setCell(ccFilePath, row, platform::extractFilePath(path));
        grid->setCell(ccFileName, row, platform::extractFileName(path));
    }
}

void ListFilesInCatalog(const std::vector<std::string>& paths) {
    platform::StringGrid& view = frmMain->CatalogView();
    view.setColCount(CatalogFileColumnCount);
    view.setRowCount(2);
    view.clearCells({0, 1, view.colCount() - 1, 1});
    // The start values match the grid just set up: two rows, with row 1 the first to fill.
    int counter = 2;
    int cursor = 1;
    StructTags tags;
    StructHeaderInfo info;
    for (const std::string& path : paths)
        FillCatalogRow(view, path, false, counter, cursor, CellFormat{}, tags, info);
    CopyCatalogToMaster(view, frmMain->CatalogMaster());
    // The range is taken from the row count after filling: with 4 rows, it runs from row 1 to row
    // 3 and leaves out the heading.
    view.setSelection({0, 1, 0, view.rowCount() - 1});
}

}  // namespace sv::test
