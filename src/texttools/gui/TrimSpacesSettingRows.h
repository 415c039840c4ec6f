#pragma once
// Remove Spaces' part in the settings: its block.

namespace sv {

class TfrmDelSpaces;

void RegisterTrimSpacesSettings(TfrmDelSpaces& window);

}  // namespace sv
