#include "jobs/AddDroppedFiles.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <vector>

#include "catalog/AudioFileDiscovery.h"
#include "catalog/CatalogGrid.h"
#include "formats/dispatch/AudioFileTypes.h"
#include "formats/dispatch/FileDispatch.h"
#include "formats/dispatch/FileSession.h"
#include "platform/Paths.h"

namespace sv {

namespace {

bool FileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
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
