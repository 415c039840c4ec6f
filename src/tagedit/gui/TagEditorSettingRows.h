#pragma once
// The tag editor's part in the settings: its block, its bounds and first-run
// panes, its two grids and the shared options its menu shows.

namespace sv {

class TfrmTagEdit;

void RegisterTagEditorSettings(TfrmTagEdit& window);

}  // namespace sv
