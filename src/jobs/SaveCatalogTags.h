#pragma once
// Writes the catalog's changed rows into their files: the body of the timer
// job behind Refresh Changed Tags.
#include "catalog/CellTexts.h"
#include "formats/records/FileTags.h"
#include "jobs/TagWriteFailures.h"
#include "jobs/TimerJobView.h"
#include "platform/StringGrid.h"

namespace sv {

// The record takes the row's tag cells (Artist to Image Comment) and its rating text.
void CopyRowToTags(const platform::StringGrid& sg, int row, StructTags& tags);

// Writes the tag cells of every row of `sg` marked changed that differ from
// what its file holds into the file, and shows the row as the file then is,
// without the mark. A file that is missing, changed since the catalog read
// it (its date differs from the row's) or cannot be written keeps its row and
// mark and is listed; a file of a type these writes pass over gets its row
// back as the file holds it and is listed with the reason. The job goes on
// with the next row and stops after the row at hand when cancelled.
struct CatalogTagsSave {
    TagWriteFailures failures;
    int filesSaved = 0;
};
CatalogTagsSave SaveCatalogTags(platform::StringGrid& sg, TimerJobView& view, const CellFormat& format);

// The reason a catalog write gives for a file whose date is not the row's.
inline constexpr const char* FileChangedSinceCatalogReason =
    "the file changed since the catalog read it; it was left unchanged (update the catalog to see what it "
    "holds now)";

}  // namespace sv
