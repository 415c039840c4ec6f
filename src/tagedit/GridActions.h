#pragma once
// What Enter, a double click and the send-to-player commands of the tag
// editor hand to a player: the action and the files' full paths in row order.
#include <string>
#include <vector>

#include "platform/StringGrid.h"
#include "settings/GridPlayAction.h"

namespace sv {

struct PlayerSendRequest {
    GridPlayAction action = gaNothing;
    std::vector<std::string> files;
    friend bool operator==(const PlayerSendRequest&, const PlayerSendRequest&) = default;
};

// The files of `rows` (in the order given), each `pathCol` followed by
// `nameCol`; a row with neither names no file and is left out.
std::vector<std::string> EditorFileList(const platform::StringGrid& grid, const std::vector<int>& rows,
                                        int pathCol, int nameCol);

// The request of a play action over the selected `rows` of the editor (top
// first), the files read from the extended grid `sg`. Playing in Windows
// Media Player or the built-in player takes the first row alone. Editing a
// cell, AIMP and "nothing" hand on nothing.
PlayerSendRequest GridActionRequest(int action, const platform::StringGrid& sg, const std::vector<int>& rows);

}  // namespace sv
