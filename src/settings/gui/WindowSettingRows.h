#pragma once
// The settings rows of the secondary windows: what they registered, then the
// column widths of the grids that keep theirs in a section of their own.
#include "settings/gui/SettingsBinding.h"

namespace sv {

void BindWindowSettings(SettingsBindings& bindings);
// The column widths of the catalog grid and of the registered grids that keep
// theirs outside their window's block.
void BindColumnWidths(SettingsBindings& bindings);
// The grid look (colours, fonts, drop-downs, row heights).
void BindGridLook(SettingsBindings& bindings);

}  // namespace sv
