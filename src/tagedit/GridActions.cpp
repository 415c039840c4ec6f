#include "tagedit/GridActions.h"

#include <algorithm>

#include "tagedit/TagEditColumns.h"

namespace sv {

std::vector<std::string> EditorFileList(const platform::StringGrid& grid, const std::vector<int>& rows,
                                        int pathCol, int nameCol) {
    std::vector<std::string> files;
    for (const int row : rows) {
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

PlayerSendRequest GridActionRequest(int action, const platform::StringGrid& sg, int top, int bottom) {
    std::vector<int> rows;
    for (int row = std::max(top, 1); row <= bottom && row < sg.rowCount(); ++row) rows.push_back(row);
    const auto play = static_cast<GridPlayAction>(action);
    switch (play) {
        case gaWinampPlay:
        case gaWinampEnqueue:
        case gaMediaPlayerEnqueue:
        case gaBuiltInEnqueue:
            return {play, EditorFileList(sg, rows, teFilePath, teFileName)};
        case gaMediaPlayerPlay:
        case gaBuiltInPlay:
            return {play, EditorFileList(sg, {top}, teFilePath, teFileName)};
        default:
            return {};
    }
}

}  // namespace sv
