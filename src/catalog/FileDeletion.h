#pragma once
// Delete File: the selected catalog files go to the trash, and the rows of
// the files that are gone leave the catalog. A file that could not be moved
// keeps its row, so the catalog never loses a file that is still on disk.
#include <functional>
#include <string>
#include <vector>

#include "platform/StringGrid.h"

namespace sv {

struct FileToDelete {
    std::string path;
    int viewRow = 0;
};

struct FileDeletion {
    // The view rows to remove: files moved to the trash and files already missing.
    std::vector<int> rowsToRemove;
    // The files the trash refused, in selection order.
    std::vector<std::string> failed;
    int trashed = 0;
};

// The files of the given view rows, in their order; rows outside the grid and
// rows without a file are left out.
std::vector<FileToDelete> FilesOfRows(const platform::StringGrid& sg, const std::vector<int>& rows);

// Hands every file that exists to `trash` (true when it went); a missing file
// is not handed over, its row goes all the same.
FileDeletion TrashCatalogFiles(const std::vector<FileToDelete>& files,
                               const std::function<bool(const std::string& path)>& trash);

}  // namespace sv
