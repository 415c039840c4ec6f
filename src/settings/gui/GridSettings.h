#pragma once
// The shared grid look at run time and the one pass that puts it on every grid.
#include <QColor>
#include <QFont>

#include <vector>

#include "settings/GridAppearance.h"

namespace sv {

namespace platform {
class GridView;
}

struct GridEntry;

// The grids the grid options reach: the catalog grid, then the registered
// grids by their order; and the playlist grid, which takes some options.
std::vector<platform::GridView*> OptionGrids();
// The option grids whose registration passes `test` (the catalog grid always does).
std::vector<platform::GridView*> OptionGridsWhere(bool (*test)(const GridEntry&));
platform::GridView* PlaylistGrid();

// The look in force. The start-up pass fills it from the store, the options
// window's grid pages change it and the close pass writes it back.
GridAppearance& CurrentGridLook();

// A stored colour (0x00BBGGRR, system colours as 0x80000000 + index) on screen.
QColor WindowsColour(int32_t value);
// The Windows colour value (0x00BBGGRR) of a colour.
int32_t WindowsValue(const QColor& colour);
QFont GridFont(const GridFontSetting& font);

// Puts CurrentGridLook() on the option grids of every window, the playlist
// grid taking the fonts, background and selected-text colour only. Grids of
// windows that are not built yet are passed over.
void ApplyGridSettings();

}  // namespace sv
