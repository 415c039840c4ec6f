/*
 * Writes the disc's texts to the selected catalog rows, after opening the ID3 components on the
 * first target file, and passes the outcome to the progress view.
 */
#include "cddb/gui/CddatabaseJob.h"

#include "catalog/CatalogColumn.h"
#include "catalog/CatalogState.h"
#include "cddb/DiscTitles.h"
#include "formats/mpeg/Id3Tags.h"
#include "jobs/gui/ProgressJobView.h"
#include "platform/gui/MainWindowServices.h"

namespace sv {

void WriteCddbTagsJob(ProgressJobView& view, const std::vector<std::string>& titles,
                      const std::vector<std::string>& disc) {
    platform::StringGrid& sg = MainWindow().CatalogView();
    const CddbWriteRequest request{CddbTargetRows(sg, MainWindow().SelectedFileRows()), titles, disc,
                                   Filtered};
    // Taking the front of an empty vector is undefined, hence the test. The path and name columns
    // are joined directly, without adding a separator.
    if (!request.rows.empty())
        OpenID3Components(sg.cell(ccFilePath, request.rows.front()) +
                          sg.cell(ccFileName, request.rows.front()));
    view.ReportFailures(WriteCddbTags(sg, MainWindow().CatalogMaster(), request, view));
}

}  // namespace sv
