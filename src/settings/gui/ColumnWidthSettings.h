#pragma once
// The column widths a grid keeps in a settings section of its own.
#include "settings/SettingsSchema.h"

namespace sv {

namespace platform {
class GridView;
}
class SettingsStore;

// Puts the widths of the grid's section on it when the section exists; they
// stand from then on, and the view no longer fits them to its texts.
void ReadStoredColumnWidths(const SettingsStore& store, platform::GridView& view, ColumnWidthGrid section);
// Stores the grid's widths unless they are fitted ones: a grid whose widths
// nobody chose fits them again at the next start.
void WriteStoredColumnWidths(SettingsStore& store, const platform::GridView& view, ColumnWidthGrid section);

}  // namespace sv
