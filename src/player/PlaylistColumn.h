#pragma once
// Column layout of the built-in player's playlist grid. Row 0 is the header;
// the header cell of the hidden file column holds the current item's number.
#include <cstdint>

#include "platform/StringGrid.h"

namespace sv {

enum PlaylistColumn : int {
    plcNumber = 0,
    plcTitle,
    plcLength,
    plcFileName,
};
inline constexpr int PlaylistColumnCount = plcFileName + 1;

// The row of the current item: red 243, green 233, blue 171.
inline constexpr platform::GridColor CurrentRowColor = 0x00ABE9F3;

inline constexpr int NumberColumnWidth = 25;
inline constexpr int WideNumberColumnWidth = 30;
inline constexpr int LengthColumnWidth = 44;

// No current item, as the header cell reads when it holds no number.
inline constexpr int NoPlaylistItem = -2;

}  // namespace sv
