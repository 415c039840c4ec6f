/*
 * Works out where new catalog rows would begin and which files a window would take or already
 * lists, reading the grids without changing them. A folder tree is walked once: what the walk saw
 * is handed on to the repeat check and to the file search. Walk and search add the paths they pass
 * over as too long to one count.
 */
#include "jobs/AddItems.h"

#include <algorithm>
#include <unordered_set>

#include "catalog/AudioFileDiscovery.h"
#include "catalog/CatalogColumn.h"
#include "formats/dispatch/AudioFileTypes.h"
#include "platform/DialogFilter.h"
#include "platform/Paths.h"

namespace sv {

int FirstCatalogRowToFill(const platform::StringGrid& sg, bool afterSelection) {
    if (sg.rowCount() < 2 || sg.cellView(ccFileName, 1).empty())
        return 1;
    if (afterSelection) {
        const platform::GridRect selection = sg.selection();
        // A selection in row 0 alone falls through to the end. With 10 rows, bottom 4 gives row 5
        // and bottom 9 gives 10, the row after the last.
        if (!selection.isEmpty() && selection.bottom >= 1)
            return std::min(selection.bottom + 1, sg.rowCount());
    }
    return sg.rowCount();
}

FolderTreeFiles FolderTreeAudioFiles(const std::string& folder, AddItemsTarget target) {
    std::vector<std::string> folders{platform::includeTrailingPathDelimiter(folder)};
    FolderTreeFiles tree;
    FolderListings listed;
    tree.tooLongPaths = ListSubFolders(folders.front(), folders, &listed);
    DropRepeatedFolders(folders, &listed);
    std::vector<std::string>& found = tree.files;
    if (target == AddItemsTarget::TagEditor || target == AddItemsTarget::FileNameToTag)
        tree.tooLongPaths += FindAddableAudioFiles(folders, found, {}, &listed);
    else
        tree.tooLongPaths += FindAudioFiles(folders, found, {}, &listed);
    // A file reached twice (a folder written two ways) is added once.
    std::unordered_set<std::string> seen;
    std::erase_if(found, [&seen](const std::string& path) { return !seen.insert(path).second; });
    return tree;
}

std::vector<std::string> ListedFiles(const platform::StringGrid& grid, int folderColumn, int nameColumn) {
    std::vector<std::string> files;
    for (int row = 1; row < grid.rowCount(); ++row) {
        // The folder cell has to end in its delimiter, as the two texts are joined with nothing
        // between them.
        std::string path = grid.cell(folderColumn, row) + grid.cell(nameColumn, row);
        if (!path.empty())
            files.push_back(std::move(path));
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string AudioFilesFilter() {
    return platform::BuildDialogFilter({}, AllAudioFileMasks(), "All Known Formats", "All Files").text;
}

}  // namespace sv
