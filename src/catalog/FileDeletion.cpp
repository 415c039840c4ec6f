/*
 * Deletes catalog files in two steps: FilesOfRows turns view rows into paths, and
 * TrashCatalogFiles hands these to the caller's `trash` function and sorts the outcomes. The grid
 * is not changed here; the result names the rows to remove.
 */
#include "catalog/FileDeletion.h"

#include <filesystem>

#include "catalog/CatalogColumn.h"

namespace sv {

std::vector<FileToDelete> FilesOfRows(const platform::StringGrid& sg, const std::vector<int>& rows) {
    std::vector<FileToDelete> files;
    files.reserve(rows.size());
    for (const int row : rows) {
        if (row < 1 || row >= sg.rowCount() || sg.cellView(ccFileName, row).empty())
            continue;
        files.push_back({sg.cell(ccFilePath, row) + sg.cell(ccFileName, row), row});
    }
    return files;
}

FileDeletion TrashCatalogFiles(const std::vector<FileToDelete>& files,
                               const std::function<bool(const std::string& path)>& trash) {
    FileDeletion result;
    for (const FileToDelete& file : files) {
        std::error_code error;
        // A dangling link is still something to delete.
        const bool present = std::filesystem::exists(std::filesystem::symlink_status(file.path, error));
        // A refused file skips the row list below and so keeps its row.
        if (present && !trash(file.path)) {
            result.failed.push_back(file.path);
            continue;
        }
        if (present)
            ++result.trashed;
        // These are the numbers from before any removal, in the order of `files`; removing one row
        // shifts those below it.
        result.rowsToRemove.push_back(file.viewRow);
    }
    return result;
}

}  // namespace sv
