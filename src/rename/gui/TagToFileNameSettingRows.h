#pragma once
// Tag to File Name's part in the settings: its block, its bounds, its grids
// and the shared highlighting option and colours it shows.

namespace sv {

class TfrmTagFName;

void RegisterTagToFileNameSettings(TfrmTagFName& window);

}  // namespace sv
