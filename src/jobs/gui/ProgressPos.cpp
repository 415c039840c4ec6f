#include "jobs/gui/ProgressPos.h"

#include <QObject>

#include <algorithm>
#include <vector>

#include "catalog/CatalogGrid.h"
#include "catalog/CatalogState.h"
#include "catalog/RowRemoval.h"
#include "formats/dispatch/FileSession.h"
#include "jobs/ProgressPercent.h"
#include "jobs/gui/Progress.h"
#include "platform/ProductTitle.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/MainWindowServices.h"
#include "platform/gui/QtText.h"

namespace sv {

void WarnAlreadyListed(QWidget* owner, const TextKey& text) {
    platform::ShowWarning(owner, platform::toQString(ProductTitle), platform::toQString(Text(text)));
}

namespace {

// The selected rows, last first: removing one leaves the numbers of those
// still to go as they were.
std::vector<int> SelectedRowsLastFirst(ProgressPos& worker, const platform::StringGrid& grid) {
    std::vector<int> rows;
    worker.Synchronize([&] { rows = grid.selectedRows(); });
    std::reverse(rows.begin(), rows.end());
    return rows;
}

}  // namespace

ProgressPos::ProgressPos(WorkerJobBody body) : body_(std::move(body)) {}

ProgressPos::~ProgressPos() {
    Terminate();
    WaitFor();
}

void ProgressPos::SetPercent(int& position, int& last, int done, int total) {
    if (!AdvancePercent(position, last, done, total))
        return;
    if (PercentReached)
        PercentReached(*this, position);
    // Every percentage is posted, so a slow item never leaves an older one
    // shown; the dialog paints the latest at its own pace. Queued calls run in
    // order, so the end steps' full bar comes last.
    QMetaObject::invokeMethod(
        frmProgress, [position] { frmProgress->SetBarPosition(position); }, Qt::QueuedConnection);
}

void ProgressPos::Execute() {
    try {
        if (body_)
            body_(*this);
    } catch (...) {
        // The body ends here, the grids as far as it got; its starter reports why.
        failure_ = std::current_exception();
    }
    EndSteps();
}

void ProgressPos::EndSteps() {
    Synchronize([] {
        // The bodies read on the worker and hold no session of their own: the
        // files they touched are let go here, once the body has ended.
        EndFileSession();
        frmProgress->SetBarPosition(100);
        // After Cancel the dialog is already closed.
        if (frmProgress->isVisible())
            frmProgress->done(QDialog::Accepted);
    });
}

void RemoveSelectedCatalogRows(ProgressPos& worker, platform::StringGrid& sg) {
    const std::vector<int> rows = SelectedRowsLastFirst(worker, sg);
    const int count = static_cast<int>(rows.size());
    int position = 0;
    int last = 0;
    for (int i = 0; i < count; ++i) {
        worker.Synchronize([&] {
            RemovingRows = true;
            try {
                // A row without a master row stays; the others still go.
                RemoveFilteredCatalogRow(sg, MainWindow().CatalogMaster(), rows[static_cast<size_t>(i)]);
            } catch (...) {
                RemovingRows = false;
                throw;
            }
            RemovingRows = false;
        });
        worker.SetPercent(position, last, i, count);
        if (worker.Terminated())
            break;
    }
    worker.Synchronize([&] { EnsureEmptyCatalogRow(sg); });
}

void RemoveSelectedPairedRows(ProgressPos& worker, const platform::StringGrid& selection,
                              platform::StringGrid& first, platform::StringGrid& second) {
    const std::vector<int> rows = SelectedRowsLastFirst(worker, selection);
    const int count = static_cast<int>(rows.size());
    worker.Synchronize([&] {
        first.beginUpdate();
        second.beginUpdate();
    });
    int position = 0;
    int last = 0;
    std::exception_ptr failure;
    try {
        for (int i = 0; i < count; ++i) {
            worker.Synchronize([&] {
                const int row = rows[static_cast<size_t>(i)];
                if (row < first.rowCount() && row < second.rowCount())
                    RemovePairedRow(first, second, row);
            });
            worker.SetPercent(position, last, i, count);
            if (worker.Terminated())
                break;
        }
    } catch (...) {
        // The grids leave their update state all the same; the job reports why it stopped.
        failure = std::current_exception();
    }
    worker.Synchronize([&] {
        first.endUpdate();
        second.endUpdate();
    });
    if (failure)
        std::rethrow_exception(failure);
}

}  // namespace sv
