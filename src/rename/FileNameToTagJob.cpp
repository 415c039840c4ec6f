#include "rename/FileNameToTagJob.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>

#include "catalog/CatalogColumn.h"
#include "catalog/CatalogGrid.h"
#include "catalog/CatalogLink.h"
#include "catalog/CatalogState.h"
#include "catalog/ChangedMark.h"
#include "formats/dispatch/FileSession.h"
#include "formats/dispatch/TagSave.h"
#include "formats/records/MergedID3Text.h"
#include "platform/FileError.h"
#include "rename/FileNameParser.h"
#include "rename/FileNameToTagRows.h"

namespace sv {

namespace {

// The record of the cells from `first` on (`count` of them, in field order),
// with the changed ones to be written.
StructTags RecordOfCells(const platform::StringGrid& grid, int row, int first, int count,
                         const ChangedCells& changed) {
    StructTags tags;
    ResetTags(tags);
    tags.Fields.reset();
    for (int field = 0; field < count; ++field) {
        TagFieldText(tags, field) = grid.cell(first + field, row);
        tags.Fields[static_cast<size_t>(field)] = changed[static_cast<size_t>(field)];
    }
    return tags;
}

// Writes the row's changed cells as one save: the ID3v2 cells into the tag
// that holds the file's full texts (ID3v2, an APE tag or the format's own),
// the ID3v1 cells into its ID3v1 tag, as the options say. True when the file
// took them; false, with the reason listed, when its type takes none of them.
bool WriteRowTags(const FileNameTagsJob& job, int row, const std::string& path, TagWriteFailures& failures) {
    const StructTags id3v2 =
        RecordOfCells(*job.sg2, row, 1, FNameTagV2FieldCount, ChangedFNameTagV2Cells(*job.sg2, row));
    // An ID3v1 write takes Artist to Comment only.
    const StructTags id3v1 =
        RecordOfCells(*job.sg1, row, ftV1First, FNameTagV1FieldCount, ChangedFNameTagV1Cells(*job.sg1, row));
    std::string passedOver = SaveFileTags(path, {.asked = TagsAsked::EachTag,
                                                 .full = job.saveID3v2 ? &id3v2 : nullptr,
                                                 .id3v1 = job.saveID3v1 ? &id3v1 : nullptr})
                                 .passedOver;
    if (passedOver.empty())
        return true;
    failures.files.push_back({path, std::move(passedOver)});
    return false;
}

// Each field as the catalog's read of both tags shows it (MergedID3Text); the
// fields ID3v1 lacks from the ID3v2 cells.
void CarryIntoCatalog(const FileNameTagsJob& job, int row, int catalogRow, bool written) {
    platform::StringGrid& view = *job.view;
    for (int field = 0; field < FNameTagV2FieldCount; ++field) {
        const std::string_view v2 = job.sg2->cellView(1 + field, row);
        const std::string_view v1 =
            field < FNameTagV1FieldCount ? job.sg1->cellView(ftV1First + field, row) : "";
        view.setCell(ccArtist + field, catalogRow, MergedID3Text(v2, v1));
    }
    if (written)
        ShowFileSizeAndDate(view, catalogRow,
                            view.cell(ccFilePath, catalogRow) + view.cell(ccFileName, catalogRow),
                            SystemCellFormat());
    CatalogSaved = false;
    const std::optional<int> masterRow =
        job.filtered ? MasterRowOf(view, catalogRow, *job.master)
                     : (catalogRow < job.master->rowCount() ? std::optional<int>(catalogRow) : std::nullopt);
    if (!masterRow)
        return;
    const std::string_view mark = written ? "" : "+";
    view.setCell(ccChanged, catalogRow, mark);
    for (int col = 0; col <= ccFileDate; ++col)
        job.master->setCell(col, *masterRow, view.cellView(col, catalogRow));
    job.master->setCell(ccChanged, *masterRow, mark);
}

// The catalog row the window's row came from, when it still names the same file.
std::optional<int> CatalogRowOf(const FileNameTagsJob& job, int row, const std::string& path) {
    if (job.view == nullptr || job.master == nullptr)
        return std::nullopt;
    return LinkedCatalogRow(job.sg1->cellView(ftCatalogRow, row), *job.view, path);
}

}  // namespace

TagWriteFailures ApplyFileNameTags(const FileNameTagsJob& job, TimerJobView& jobView) {
    const FileSession session;
    TagWriteFailures failures;
    platform::StringGrid& sg1 = *job.sg1;
    const int n = std::min(sg1.rowCount(), job.sg2->rowCount());
    const bool saving = job.saveID3v1 || job.saveID3v2;
    for (int row = 1; row < n; ++row) {
        const std::string path = sg1.cell(ftPath, row) + sg1.cell(ftName, row);
        jobView.Step(row, n);
        std::error_code error;
        const bool exists =
            !sg1.cellView(ftName, row).empty() && std::filesystem::is_regular_file(path, error);
        if (!exists && saving) {
            if (jobView.Cancelled())
                break;
            continue;
        }
        jobView.ShowItem(path);
        bool written = !saving && !IsNameMismatchRow(sg1, row);
        if (saving) {
            if (IsNameMismatchRow(sg1, row)) {
                failures.files.push_back(
                    {path, "the file name does not match the template, so it gave no tags"});
                if (jobView.Cancelled())
                    break;
                continue;
            }
            try {
                if (!IsFNameTagFileAsTaken(sg1, row, path))
                    throw platform::FileError(path, FileChangedSinceReadReason);
                written = WriteRowTags(job, row, path, failures);
                if (written)
                    KeepFNameTagRowWritten(sg1, *job.sg2, row, path);
            } catch (...) {
                failures.addCurrent(path);
            }
        }
        // A file the job failed on keeps its catalog row as the file holds it.
        if (job.refreshInCatalog && written)
            if (const std::optional<int> catalogRow = CatalogRowOf(job, row, path))
                CarryIntoCatalog(job, row, *catalogRow, saving);
        if (jobView.Cancelled())
            break;
    }
    return failures;
}

}  // namespace sv
