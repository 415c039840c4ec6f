/*
 * Builds what a player is sent from a play action and the selected editor rows. GridActionRequest
 * decides how many rows count for the action, and EditorFileList turns those rows into paths by
 * joining two cells of each.
 */
#include "tagedit/GridActions.h"

#include <utility>

#include "tagedit/TagEditColumns.h"

namespace sv {

std::vector<std::string> EditorFileList(const platform::StringGrid& grid, const std::vector<int>& rows,
                                        int pathCol, int nameCol) {
    std::vector<std::string> files;
    for (const int row : rows) {
        // Rows start at 1: with a rowCount of 3, rows 1 and 2 pass, while 0 and 3 are dropped
        // before any cell is read.
        if (row < 1 || row >= grid.rowCount())
            continue;
        std::string file(grid.cellView(pathCol, row));
        file.append(grid.cellView(nameCol, row));
        // A blank row, as the empty editor's one row, names no file.
        if (!file.empty())
            files.push_back(std::move(file));
    }
    return files;
}

PlayerSendRequest GridActionRequest(int action, const platform::StringGrid& sg,
                                    const std::vector<int>& rows) {
    const auto play = static_cast<GridPlayAction>(action);
    switch (play) {
        case gaWinampPlay:
        case gaWinampEnqueue:
        case gaMediaPlayerEnqueue:
        case gaBuiltInEnqueue:
            return {play, EditorFileList(sg, rows, teFilePath, teFileName)};
        case gaMediaPlayerPlay:
        case gaBuiltInPlay:
            // front() needs a row, so an empty selection gives the action with no files.
            return {play, rows.empty() ? std::vector<std::string>()
                                       : EditorFileList(sg, {rows.front()}, teFilePath, teFileName)};
        default:
            return {};
    }
}

}  // namespace sv
