#pragma once
// The shared grid look at run time and the one pass that puts it on every grid.
#include <QColor>
#include <QFont>

#include "settings/GridAppearance.h"

namespace sv {

// The look in force. The start-up pass fills it from the store and the close
// pass writes it back; the options window's colour and font pages hold it
// once they are built.
GridAppearance& CurrentGridLook();

// A stored colour (0x00BBGGRR, system colours as 0x80000000 + index) on screen.
QColor WindowsColour(int32_t value);
QFont GridFont(const GridFontSetting& font);

// Puts CurrentGridLook() on the option grids of every window, the playlist
// grid taking the fonts, background and selected-text colour only. Grids of
// windows that are not built yet are passed over.
void ApplyGridSettings();

}  // namespace sv
