#pragma once
// Remove Spaces' part in the settings: its block.

namespace sv {

class TfrmDelSpaces;

void RegisterRemovespacesSettings(TfrmDelSpaces& window);

}  // namespace sv
