#pragma once
// Add Items' part in the settings: its block.

namespace sv {

class TfrmAddItems;

void RegisterAddItemsSettings(TfrmAddItems& window);

}  // namespace sv
