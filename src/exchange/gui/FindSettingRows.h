#pragma once
// The find window's part in the settings: its search history and places, its bounds and its result grid with
// its column widths.

namespace sv {

class TfrmFind;

void RegisterFindSettings(TfrmFind& window);

}  // namespace sv
