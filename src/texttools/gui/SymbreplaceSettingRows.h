#pragma once
// Symbol replacement's part in the settings: its block and its grid.

namespace sv {

class TfrmSymbReplace;

void RegisterSymbreplaceSettings(TfrmSymbReplace& window);

}  // namespace sv
