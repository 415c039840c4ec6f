#include "jobs/TimerJobBodies.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <vector>

#include "catalog/AudioFileDiscovery.h"
#include "catalog/CatalogColumns.h"
#include "catalog/CatalogGrid.h"
#include "catalog/CellTexts.h"
#include "formats/dispatch/AudioFileTypes.h"
#include "formats/dispatch/FileDispatch.h"
#include "formats/dispatch/FileSession.h"
#include "formats/dispatch/TagSave.h"
#include "lang/TextKeys.h"
#include "platform/Paths.h"
#include "platform/SafeFile.h"

namespace sv {

namespace {

// A long list would not fit on the screen; the rest is counted.
constexpr size_t MaxListedFailures = 20;

bool FileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// The fields of a catalog row whose text differs from what the catalog shows
// of the file as it is now: the cells the user changed. The picture list is
// never among them, as it is no text a tag holds.
TagFieldSet FieldsChangedFromFile(const std::string& path, const StructTags& row) {
    StructTags shown;
    StructHeaderInfo info;
    ResetTags(shown);
    ReadFileInfo(path, shown, info, Text(texts::Bytes));
    TagFieldSet changed;
    for (int field = 0; field < TagFieldCount; ++field)
        changed[static_cast<size_t>(field)] =
            field != tfPictures && TagFieldText(row, field) != TagFieldText(shown, field);
    return changed;
}

// Writes the cells of a row marked changed that differ from what the file
// holds, then shows the row as the file now is. A file of a type the catalog
// does not write gets its row back as the file holds it, listed with the
// reason; a missing file, one changed since the catalog read it and one whose
// writer fails keep the row and its mark, listed too.
void SaveCatalogRow(platform::StringGrid& sg, int row, const std::string& path, const CellFormat& format,
                    StructTags& tags, TagWriteFailures& failures) {
    try {
        if (!FileExists(path))
            throw platform::FileError(path, "the file is not there");
        if (const std::string reason = PassedOverReason(path); !reason.empty()) {
            failures.files.push_back({path, reason + "; the row shows what the file holds"});
        } else {
            if (!FileDateMatches(sg.cellView(ccFileDate, row), path, format))
                throw platform::FileError(path, FileChangedSinceCatalogReason);
            CopyRowToTags(sg, row, tags);
            tags.Fields = FieldsChangedFromFile(path, tags);
            SaveFileTags(path, {.asked = TagsAsked::ShownTags, .full = &tags});
        }
        int unused = 0;
        int cursor = row;
        StructHeaderInfo info;
        FillCatalogRow(sg, path, true, unused, cursor, format, tags, info);
    } catch (...) {
        failures.addCurrent(path);
    }
}

// Appends one file at the end: the grid grows row by row, except that the
// empty catalog's one row takes the first file.
void AppendCatalogRow(platform::StringGrid& sg, const std::string& path, int& counter,
                      const CellFormat& format, StructTags& tags, StructHeaderInfo& info) {
    if (!IsCatalogEmpty(sg))
        sg.setRowCount(std::max(sg.rowCount(), counter + 1));
    int unused = 0;
    FillCatalogRow(sg, path, false, counter, unused, format, tags, info);
}

// The dropped folders and every folder below them, each once, sorted; what the
// walk read of them goes to `listed`. The sub-folders passed over because their
// paths are too long are added to `tooLongPaths`.
std::vector<std::string> ExpandFolders(const std::vector<std::string>& dropped, DropJobView& view,
                                       int& tooLongPaths, FolderListings& listed) {
    std::vector<std::string> folders;
    // One walk for all of them: a folder dropped together with one inside it is listed once.
    SubFolderWalk walk;
    for (const std::string& folder : dropped) {
        folders.push_back(folder);
        walk.listSubFolders(folder, folders);
        view.LetEventsThrough();
    }
    tooLongPaths += walk.tooLongPaths();
    SortPathList(folders);
    listed = walk.takeListings();
    DropRepeatedFolders(folders, &listed);
    return folders;
}

// The dropped items, folders and files passed over because their paths are too
// long are counted in `tooLongPaths` as they are met.
void AddDroppedItems(platform::StringGrid& sg, const std::vector<std::string>& dropped, int& counter,
                     const CellFormat& format, DropJobView& view, int& tooLongPaths) {
    StructTags tags;
    StructHeaderInfo info;
    std::vector<std::string> found;
    std::vector<std::string> droppedFolders;
    if (dropped.size() == 1 && FileExists(dropped.front())) {
        if (IsSupportedFile(dropped.front()))
            AppendCatalogRow(sg, dropped.front(), counter, format, tags, info);
        else
            view.ReportUnsupportedFile();
        return;
    }
    for (const std::string& item : dropped) {
        if (FileExists(item)) {
            if (IsSupportedFile(item))
                found.push_back(item);
            continue;
        }
        // No file: a folder, unless its path is too long to tell.
        std::string folder = platform::includeTrailingPathDelimiter(item);
        if (IsPathTooLong(folder))
            ++tooLongPaths;
        else
            droppedFolders.push_back(std::move(folder));
    }
    FolderListings listed;
    const std::vector<std::string> folders = ExpandFolders(droppedFolders, view, tooLongPaths, listed);
    tooLongPaths += FindAudioFiles(folders, found, {}, &listed);
    std::vector<std::string> work;
    AssignFoundFiles(work, std::move(found));

    view.BeginTagPhase();
    const int n = std::max(static_cast<int>(work.size()), 1);
    for (int i = 0; i < static_cast<int>(work.size()); ++i) {
        AppendCatalogRow(sg, work[static_cast<size_t>(i)], counter, format, tags, info);
        view.Step(i, n);
        if (i % CaptionCounterEvery == 0)
            view.ShowCounter(i, n);
        if (view.Cancelled())
            break;
    }
}

}  // namespace

void CopyRowToTags(const platform::StringGrid& sg, int row, StructTags& tags) {
    ResetTags(tags);
    for (const TagColumn& tagColumn : CatalogTagColumns)
        TagFieldText(tags, tagColumn.field) = sg.cell(tagColumn.column, row);
}

TagWriteFailures SaveCatalogTags(platform::StringGrid& sg, TimerJobView& view, const CellFormat& format) {
    const FileSession session;
    StructTags tags;
    TagWriteFailures failures;
    const int n = std::max(sg.rowCount(), 1);
    for (int row = 1; row < n; ++row) {
        view.Step(row, n);
        if (sg.cellView(ccChanged, row) == ChangedMark) {
            const std::string path = sg.cell(ccFilePath, row) + sg.cell(ccFileName, row);
            view.ShowItem(path);
            SaveCatalogRow(sg, row, path, format, tags, failures);
        }
        if (view.Cancelled())
            break;
    }
    return failures;
}

void TagWriteFailures::addCurrent(const std::string& path) {
    std::string reason;
    try {
        throw;
    } catch (const platform::FileError& error) {
        reason = error.reason();
    } catch (const std::exception& error) {
        reason = error.what();
    } catch (...) {
        reason = "unknown error";
    }
    files.push_back({path, reason});
}

std::string TagWriteFailureText(const TagWriteFailures& failures, std::string_view heading) {
    std::string text(heading);
    const size_t listed = std::min(failures.files.size(), MaxListedFailures);
    for (size_t i = 0; i < listed; ++i) {
        const TagWriteFailure& failure = failures.files[i];
        text += "\n" + failure.path;
        if (!failure.reason.empty())
            text += ": " + failure.reason;
    }
    if (failures.files.size() > listed)
        text += "\n... and " + std::to_string(failures.files.size() - listed) + " more";
    return text;
}

std::string CaptionCounterText(const std::string& caption, int done, int total) {
    return caption + " [" + std::to_string(done) + "/" + std::to_string(total) + "]";
}

void AddItemsToCatalog(platform::StringGrid& sg, const AddItemsRequest& request, const CellFormat& format,
                       TimerJobView& view, const std::function<void(int first, int count)>& removeRows) {
    const std::vector<std::string>& items = *request.items;
    const int n = static_cast<int>(items.size());
    if (n == 0)
        return;
    const FileSession session;
    platform::GridUpdate update(sg);
    // The catalog's one empty row takes the last file.
    const bool holdsRows = sg.rowCount() > 1 && !sg.cellView(ccFileName, 1).empty();
    sg.insertRows(request.value, holdsRows ? n : n - 1);

    int counter = 0;
    int cursor = request.value;
    int filled = 0;
    StructTags tags;
    StructHeaderInfo info;
    while (filled < n) {
        FillCatalogRow(sg, items[static_cast<size_t>(filled)], true, counter, cursor, format, tags, info);
        view.Step(filled, n);
        if (filled % CaptionCounterEvery == 0)
            view.ShowCounter(filled, n);
        ++filled;
        if (view.Cancelled())
            break;
    }
    if (filled == n)
        return;
    const int firstUnfilled = request.value + filled;
    if (request.addInEnd)
        sg.setRowCount(firstUnfilled);
    else
        removeRows(firstUnfilled, n - filled);
}

int AddDroppedFiles(platform::StringGrid& sg, const std::vector<std::string>& dropped,
                    const CellFormat& format, DropJobView& view) {
    const FileSession session;
    EnsureEmptyCatalogRow(sg);
    int counter = sg.rowCount();
    int tooLongPaths = 0;
    std::exception_ptr failure;
    try {
        EnableAllFileTypes();
        AddDroppedItems(sg, dropped, counter, format, view, tooLongPaths);
    } catch (...) {
        // The rows added so far stay; the dialog still ends its job, which
        // then reports why it stopped.
        failure = std::current_exception();
    }
    view.EndDropJob();
    if (failure)
        std::rethrow_exception(failure);
    return tooLongPaths;
}

}  // namespace sv
