#pragma once

namespace sv {

// The action of a double click or of Enter in the program's grids
// (Grids/DblClick and Grids/EnterKeyPress).
enum GridPlayAction : int {
    gaEditCell = 0,
    gaWinampPlay = 1,
    gaWinampEnqueue = 2,
    gaMediaPlayerPlay = 3,
    gaMediaPlayerEnqueue = 4,
    gaBuiltInPlay = 5,
    gaBuiltInEnqueue = 6,
    gaAIMPPlay = 7,
    gaNothing = 8,
};

}  // namespace sv
