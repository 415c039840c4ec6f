#pragma once
// The duplicate finder's part in the settings: its block, its bounds and its result grid with its column
// widths.

namespace sv {

class TfrmDupFinder;

void RegisterDuplicateFinderSettings(TfrmDupFinder& window);

}  // namespace sv
