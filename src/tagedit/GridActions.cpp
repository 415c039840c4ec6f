#include "tagedit/GridActions.h"

#include <algorithm>

#include "tagedit/TagEditColumns.h"

namespace sv {

std::string EditorFileList(const platform::StringGrid& grid, const std::vector<int>& rows, int pathCol,
                           int nameCol) {
    std::string list;
    for (const int row : rows) {
        if (row < 1 || row >= grid.rowCount())
            continue;
        list.append(grid.cellView(pathCol, row));
        list.append(grid.cellView(nameCol, row));
        list += '\n';
    }
    return list;
}

PlayerSendRequest GridActionRequest(int action, const platform::StringGrid& sg, int top, int bottom) {
    std::vector<int> rows;
    for (int row = std::max(top, 1); row <= bottom && row < sg.rowCount(); ++row) rows.push_back(row);
    const auto all = [&](PlayerSend operation) {
        return PlayerSendRequest{operation, EditorFileList(sg, rows, teFilePath, teFileName)};
    };
    const auto first = [&](PlayerSend operation) {
        return PlayerSendRequest{operation, EditorFileList(sg, {top}, teFilePath, teFileName)};
    };
    switch (static_cast<GridPlayAction>(action)) {
        case gaWinampPlay:
            return all(PlayerSend::WinampPlay);
        case gaWinampEnqueue:
            return all(PlayerSend::WinampEnqueue);
        case gaMediaPlayerPlay:
            return first(PlayerSend::MediaPlayerPlay);
        case gaMediaPlayerEnqueue:
            return all(PlayerSend::MediaPlayerEnqueue);
        case gaBuiltInPlay:
            return first(PlayerSend::BuiltInPlay);
        case gaBuiltInEnqueue:
            return all(PlayerSend::BuiltInEnqueue);
        default:
            return {};
    }
}

}  // namespace sv
