#pragma once
// What the add-items window decides before it hands its files to a job: the
// first row the new rows take, the files of a folder tree, and the files a
// target window already lists.
#include <string>
#include <vector>

#include "platform/StringGrid.h"

namespace sv {

// The windows that take files from the add-items window.
enum class AddItemsTarget { Catalog, TagEditor, TagToFileName, FileNameToTag };

// The first catalog row to fill: row 1 of an empty catalog (its empty row is
// reused), the row after the selection's bottom row, or the row after the last.
int FirstCatalogRowToFill(const platform::StringGrid& sg, bool afterSelection);

struct FolderTreeFiles {
    std::vector<std::string> files;
    // Folders and files passed over because their paths are too long to read.
    int tooLongPaths = 0;
};

// The audio files of `folder` and every folder below it, folder by folder in
// sorted order, each folder and each file once. The tag editor and the
// file-name-to-tag window never take wav, cda or vqf files.
FolderTreeFiles FolderTreeAudioFiles(const std::string& folder, AddItemsTarget target);

// The full paths of rows 1 to the last of a target window's grid, sorted.
std::vector<std::string> ListedFiles(const platform::StringGrid& grid, int folderColumn, int nameColumn);

// "All Known Formats" with every scanned type's masks, then "All Files".
std::string AudioFilesFilter();

}  // namespace sv
