#pragma once
// The body of the job that writes File Name to Tag's tag cells into the listed
// files and back into the catalog rows they came from.
#include "jobs/TagWriteFailures.h"
#include "jobs/TimerJobView.h"
#include "platform/StringGrid.h"

namespace sv {

struct FileNameTagsJob {
    // `sg1`: folder, name, the seven ID3v1 cells and the catalog row; `sg2`: the
    // name and the twelve ID3v2 cells, row for row.
    platform::StringGrid* sg1 = nullptr;
    platform::StringGrid* sg2 = nullptr;
    bool saveID3v1 = true;
    bool saveID3v2 = true;
    bool refreshInCatalog = true;
    // The catalog view and its master copy; rows are written back only with both.
    platform::StringGrid* view = nullptr;
    platform::StringGrid* master = nullptr;
    bool filtered = false;
};

// Every listed file that exists gets the ID3v2 cells that changed since the
// row was taken as its ID3v2 tag (or its format's own tag) and the changed
// ID3v1 cells as its ID3v1 tag, as the save options say; every other field
// keeps what the file has. Rows linked to the catalog carry the tags into it;
// their changed mark is cleared only when their file was written. A row whose
// file cannot be written, was changed since the row was taken, takes no tags
// or whose name did not match the template is listed with the reason and its
// catalog row is left alone; the job goes on. Stops after the row at hand when
// cancelled.
TagWriteFailures ApplyFileNameTags(const FileNameTagsJob& job, TimerJobView& jobView);

}  // namespace sv
