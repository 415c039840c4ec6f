#include "rename/FileNameTagsJob.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>

#include "catalog/CatalogColumn.h"
#include "catalog/CatalogGrid.h"
#include "catalog/CatalogLink.h"
#include "catalog/CatalogState.h"
#include "catalog/ChangedMark.h"
#include "formats/dispatch/FileDispatch.h"
#include "formats/dispatch/FileSession.h"
#include "formats/dispatch/WritableTags.h"
#include "formats/id3v2/Id3v1Component.h"
#include "jobs/CatalogTagWrite.h"
#include "platform/SafeFile.h"
#include "rename/FNameTagRows.h"
#include "rename/FileNameParser.h"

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

// The ID3v2 cells go into the tag that holds the file's full texts: ID3v2, or
// the APE tag of Musepack and WavPack files, or the format's own.
void WriteID3v2Cells(const platform::StringGrid& sg2, int row, const std::string& path, TagWriteKind kind) {
    StructTags tags = RecordOfCells(sg2, row, 1, FNameTagV2FieldCount, ChangedFNameTagV2Cells(sg2, row));
    if (tags.Fields.any())
        WriteFileTags(path, kind, false, tags);
}

// An ID3v1 write takes Artist to Comment only.
void WriteID3v1Cells(const platform::StringGrid& sg1, int row, const std::string& path) {
    StructTags tags =
        RecordOfCells(sg1, row, ftV1First, FNameTagV1FieldCount, ChangedFNameTagV1Cells(sg1, row));
    if (tags.Fields.any())
        WriteFileTags(path, twkID3v1, false, tags);
}

// Why a row that exists is not written at all; empty when some tag is.
std::string NotWrittenReason(const FileNameTagsJob& job, int row, const std::string& path, bool extended,
                             bool id3v1) {
    if (IsNameMismatchRow(*job.sg1, row))
        return "the file name does not match the template, so it gave no tags";
    if (extended || id3v1)
        return {};
    const WritableTags takes = WritableTagsOf(LowerCaseExtension(path));
    if (!takes.any())
        return "files of this type take no tags";
    if (!takes.id3v2 && !takes.ape && !takes.native)
        return "files of this type take an ID3v1 tag only; save ID3v1 tags to write it";
    if (takes.id3v1OnlyWhenPresent && job.saveID3v1)
        return "files of this type get no new ID3v1 tag, since their decoders would read it as audio; save "
               "ID3v2 tags to write their own tag";
    return "files of this type take no ID3v1 tag; save ID3v2 tags to write their own tag";
}

// The longer of the two versions of each field, the ID3v2 one on a tie; the
// fields ID3v1 lacks from the ID3v2 cells.
void CarryIntoCatalog(const FileNameTagsJob& job, int row, int catalogRow, bool written) {
    platform::StringGrid& view = *job.view;
    for (int field = 0; field < FNameTagV2FieldCount; ++field) {
        const std::string_view v2 = job.sg2->cellView(1 + field, row);
        const std::string_view v1 =
            field < FNameTagV1FieldCount ? job.sg1->cellView(ftV1First + field, row) : "";
        view.setCell(ccArtist + field, catalogRow, v1.size() > v2.size() ? v1 : v2);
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
        const std::string extension = LowerCaseExtension(sg1.cell(ftName, row));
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
        const WritableTags takes = WritableTagsOf(extension);
        // ID3v1 stands for "no tag beyond ID3v1" here.
        const TagWriteKind extended =
            job.saveID3v2 && exists ? ExtendedWriteKindOf(path).value_or(twkID3v1) : twkID3v1;
        const bool writeExtended = extended != twkID3v1;
        // A type that gets no new ID3v1 tag keeps writing the one it has.
        const bool writeID3v1 =
            job.saveID3v1 && takes.id3v1 && exists && (!takes.id3v1OnlyWhenPresent || HasID3v1Tag(path));
        bool written = !saving && !IsNameMismatchRow(sg1, row);
        if (saving) {
            if (const std::string reason = NotWrittenReason(job, row, path, writeExtended, writeID3v1);
                !reason.empty()) {
                failures.files.push_back({path, reason});
                if (jobView.Cancelled())
                    break;
                continue;
            }
            try {
                if (!IsFNameTagFileAsTaken(sg1, row, path))
                    throw platform::FileError(path, FileChangedSinceReadReason);
                if (writeExtended)
                    WriteID3v2Cells(*job.sg2, row, path, extended);
                if (writeID3v1)
                    WriteID3v1Cells(sg1, row, path);
                written = true;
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
