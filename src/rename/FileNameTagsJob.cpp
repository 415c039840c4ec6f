#include "rename/FileNameTagsJob.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>

#include "catalog/CatalogColumn.h"
#include "catalog/CatalogLink.h"
#include "catalog/CatalogState.h"
#include "catalog/ChangedMark.h"
#include "formats/dispatch/FileDispatch.h"
#include "formats/dispatch/WritableTags.h"
#include "jobs/CatalogTagWrite.h"
#include "rename/FNameTagRows.h"
#include "rename/FileNameParser.h"

namespace sv {

namespace {

std::array<std::string*, 12> TagTexts(StructTags& tags) {
    return {&tags.Artist,  &tags.Title,    &tags.Album,      &tags.Year,      &tags.Track, &tags.Genre,
            &tags.Comment, &tags.Composer, &tags.OrigArtist, &tags.Copyright, &tags.URL,   &tags.EncodedBy};
}

// The file's own tag is read first, so that what the window does not hold
// (lyrics, pictures and their descriptions, rating) is written back unchanged.
// The ID3v2 cells go into the tag that holds the file's full texts: ID3v2, or
// the APE tag of Musepack and WavPack files, or the format's own.
void WriteID3v2Cells(const platform::StringGrid& sg2, int row, const std::string& path,
                     const std::string& extension, TagWriteKind kind) {
    StructTags tags;
    ResetTags(tags);
    ReadFileTags(path, extension, irmID3v2, tags);
    const std::array<std::string*, 12> texts = TagTexts(tags);
    for (size_t i = 0; i < texts.size(); ++i) *texts[i] = sg2.cell(static_cast<int>(i) + 1, row);
    if (WritableTagsOf(extension).ownKind == TagKind::OGG)
        tags.RatingText = "-1";
    WriteFileTags(path, kind, false, tags);
}

// An ID3v1 write takes Artist to Comment only.
void WriteID3v1Cells(const platform::StringGrid& sg1, int row, const std::string& path) {
    StructTags tags;
    ResetTags(tags);
    const std::array<std::string*, 12> texts = TagTexts(tags);
    for (int i = 0; i <= ftV1Last - ftV1First; ++i)
        *texts[static_cast<size_t>(i)] = sg1.cell(ftV1First + i, row);
    WriteFileTags(path, twkID3v1, false, tags);
}

// The longer of the two versions of Artist to Comment, the ID3v2 one on a tie;
// the other five from the ID3v2 cells.
void CarryIntoCatalog(const FileNameTagsJob& job, int row, int catalogRow, bool written) {
    platform::StringGrid& view = *job.view;
    for (int col = ccArtist; col <= ccComment; ++col) {
        const std::string_view v1 = job.sg1->cellView(ftV1First + (col - ccArtist), row);
        const std::string_view v2 = job.sg2->cellView(col + 1, row);
        view.setCell(col, catalogRow, v1.size() > v2.size() ? v1 : v2);
    }
    for (int col = ccComposer; col <= ccEncodedBy; ++col)
        view.setCell(col, catalogRow, job.sg2->cellView(col + 1, row));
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
    TagWriteFailures failures;
    const platform::StringGrid& sg1 = *job.sg1;
    const int n = std::min(sg1.rowCount(), job.sg2->rowCount());
    const bool saving = job.saveID3v1 || job.saveID3v2;
    for (int row = 1; row < n; ++row) {
        const std::string path = sg1.cell(ftPath, row) + sg1.cell(ftName, row);
        const std::string extension = LowerCaseExtension(sg1.cell(ftName, row));
        jobView.Step(row, n);
        std::error_code error;
        const bool exists =
            !sg1.cellView(ftName, row).empty() && std::filesystem::is_regular_file(path, error);
        // A name that did not match the template gave no tags to write.
        if ((exists || !saving) && !IsNameMismatchRow(sg1, row)) {
            jobView.ShowItem(path);
            const WritableTags takes = WritableTagsOf(extension);
            const std::optional<TagWriteKind> extended =
                job.saveID3v2 && exists ? ExtendedWriteKindOf(path) : std::nullopt;
            const bool writeExtended = extended && *extended != twkID3v1;
            const bool writeID3v1 = job.saveID3v1 && takes.id3v1;
            // A row whose file took nothing keeps its changed mark.
            bool written = writeExtended || writeID3v1;
            try {
                if (writeExtended)
                    WriteID3v2Cells(*job.sg2, row, path, extension, *extended);
                if (writeID3v1)
                    WriteID3v1Cells(sg1, row, path);
            } catch (...) {
                written = false;
                failures.addCurrent(path);
            }
            if (job.refreshInCatalog)
                if (const std::optional<int> catalogRow = CatalogRowOf(job, row, path))
                    CarryIntoCatalog(job, row, *catalogRow, written);
        }
        if (jobView.Cancelled())
            break;
    }
    return failures;
}

}  // namespace sv
