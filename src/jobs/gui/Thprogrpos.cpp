#include "jobs/gui/Thprogrpos.h"

#include <QObject>

#include "platform/gui/MainWindowServices.h"
#include "catalog/CatalogGrid.h"
#include "catalog/CatalogState.h"
#include "catalog/RowRemoval.h"
#include "formats/dispatch/FileSession.h"
#include "jobs/gui/Progress.h"
#include "jobs/ProgressPercent.h"
#include "platform/ProductTitle.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/QtText.h"

namespace sv {

void WarnAlreadyListed(QWidget* owner, const TextKey& text) {
    platform::ShowWarning(owner, platform::toQString(ProductTitle), platform::toQString(Text(text)));
}

namespace {

RowSpan SelectedSpan(ProgressPos& worker, const platform::StringGrid& grid) {
    RowSpan span;
    worker.Synchronize([&] { span = SelectedRowSpan(grid); });
    return span;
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
    const RowSpan span = SelectedSpan(worker, sg);
    int row = span.top;
    int position = 0;
    int last = 0;
    for (int i = 0; i < span.count; ++i) {
        worker.Synchronize([&] {
            RemovingRows = true;
            try {
                // A row that stays is stepped over, so the rows below it still go.
                if (!RemoveFilteredCatalogRow(sg, MainWindow().CatalogMaster(), row))
                    ++row;
            } catch (...) {
                RemovingRows = false;
                throw;
            }
            RemovingRows = false;
        });
        worker.SetPercent(position, last, i, span.count);
        if (worker.Terminated())
            break;
    }
    worker.Synchronize([&] { EnsureEmptyCatalogRow(sg); });
}

void RemoveSelectedPairedRows(ProgressPos& worker, const platform::StringGrid& selection,
                              platform::StringGrid& first, platform::StringGrid& second) {
    const RowSpan span = SelectedSpan(worker, selection);
    const int top = span.top;
    const int count = span.count;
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
                if (top < first.rowCount() && top < second.rowCount())
                    RemovePairedRow(first, second, top);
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
