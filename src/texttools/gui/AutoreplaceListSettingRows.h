#pragma once
// Symbol replacement's part in the settings: its block and its grid.

namespace sv {

class TfrmSymbReplace;

void RegisterAutoreplaceListSettings(TfrmSymbReplace& window);

}  // namespace sv
