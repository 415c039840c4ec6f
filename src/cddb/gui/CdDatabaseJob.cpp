/*
 * Finds the target rows when the job starts, not when the button is clicked, and writes the disc's
 * texts to them.
 */
#include "cddb/gui/CdDatabaseJob.h"

#include "catalog/CatalogState.h"
#include "cddb/DiscTitles.h"
#include "jobs/gui/ProgressJobView.h"
#include "platform/gui/MainWindowServices.h"

namespace sv {

void WriteCddbTagsJob(ProgressJobView& view, const std::vector<std::string>& titles,
                      const std::vector<std::string>& disc) {
    platform::StringGrid& sg = MainWindow().CatalogView();
    const CddbWriteRequest request{CddbTargetRows(sg, MainWindow().SelectedFileRows()), titles, disc,
                                   Filtered};
    // The outcome of the write goes to the progress view, so this function returns nothing to its
    // caller.
    view.ReportFailures(WriteCddbTags(sg, MainWindow().CatalogMaster(), request, view));
}

}  // namespace sv
