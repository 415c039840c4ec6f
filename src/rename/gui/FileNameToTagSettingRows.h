#pragma once
// File Name to Tag's part in the settings: its block, its bounds and its grids.

namespace sv {

class TfrmFNameTag;

void RegisterFileNameToTagSettings(TfrmFNameTag& window);

}  // namespace sv
