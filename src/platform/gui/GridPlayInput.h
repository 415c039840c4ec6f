#pragma once
// Enter and double click in a tool window's file grid run the action chosen
// in the options (Grids/EnterKeyPress and Grids/DblClick): the cell editor,
// or one of the send-to-player operations on the selected rows' files.
// Also the player sub-menus of a tool window's grid pop-up.
#include <functional>
#include <string>
#include <vector>

class QMenu;
class QWidget;

namespace sv {

namespace platform {
class GridView;
}

// A set of GridPlayAction values, bit n for action n.
using GridPlayActions = unsigned;
inline constexpr GridPlayActions WinampAndMediaPlayerActions = 0b11110;
inline constexpr GridPlayActions ToolWindowActions = 0b1111110;

struct GridFiles {
    // The selected rows' paths, top row first.
    std::function<std::vector<std::string>()> selected;
    // The file of the single-file commands (Media Player and built-in Play
    // File); the first selected one when not given.
    std::function<std::string()> current;
};

// Enter (while no cell editor is open) and a double click on a data row of
// `view` run their actions when the window offers them; 0 opens the editor
// (Enter) or leaves the double click to the grid; the others do nothing.
void InstallGridPlayInput(platform::GridView* view, QWidget* owner, GridFiles files,
                          GridPlayActions enterActions, GridPlayActions doubleClickActions);

// Adds the sub-menus Winamp, Media Player and Internal Player, each with
// "Play File" and "Add to Playlist", named pWinamp/pPlayWinamp/pAddWinamp,
// pWMP/pPlayWMP/pAddWMP, pIntPlayer/pPlayInt/pAddInt followed by `suffix`.
void AddPlayerMenus(QMenu* popup, QWidget* owner, GridFiles files, const char* suffix = "");
// Connects existing items of those names (found below `owner`) in the same way.
void ConnectPlayerItems(QWidget* owner, GridFiles files, const char* suffix = "");

}  // namespace sv
