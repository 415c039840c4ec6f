#pragma once
// The settings rows of the secondary windows, in one list.
#include "settings/gui/SettingsBinding.h"

namespace sv {

void BindWindowSettings(SettingsBindings& bindings);
// The catalog's visible columns, kept by the column chooser.
void BindVisibleColumns(SettingsBindings& bindings);
// The column widths of the grids that do not keep theirs in their window's block.
void BindColumnWidths(SettingsBindings& bindings);
// The grid look (colours, fonts, drop-downs, row heights).
void BindGridLook(SettingsBindings& bindings);

}  // namespace sv
