/*
 * Gathers the window's grids and options and the main window's catalog into one job record, runs
 * the job with the progress view, then passes its result to that view for failure reporting.
 */
#include "rename/gui/FileNameToTagWindowJob.h"

#include <QAction>

#include "catalog/CatalogState.h"
#include "jobs/gui/ProgressJobView.h"
#include "platform/gui/MainWindowServices.h"
#include "rename/FileNameToTagJob.h"
#include "rename/gui/FileNameToTag.h"

namespace sv {

void ApplyFileNameTagsJob(ProgressJobView& view, TfrmFNameTag& window) {
    // The grids go in by address, but the three menu ticks are copied as they stand now.
    const FileNameTagsJob job{.sg1 = &window.sg1,
                              .sg2 = &window.sg2,
                              .saveID3v1 = window.Item("mSaveID3v1")->isChecked(),
                              .saveID3v2 = window.Item("mSaveID3v2")->isChecked(),
                              .refreshInCatalog = window.Item("mRefreshInCatalog")->isChecked(),
                              .view = &MainWindow().CatalogView(),
                              .master = &MainWindow().CatalogMaster(),
                              .filtered = Filtered};
    view.ReportFailures(ApplyFileNameTags(job, view));
}

}  // namespace sv
